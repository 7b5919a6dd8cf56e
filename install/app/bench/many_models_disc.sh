#!/usr/bin/env bash
# A copy of a disc with COUNT models in all (default 40): the extra models are copies of the disc's
# last model under keys of their own, each with a device key of its own that no machine has, so
# that start-up examines them all and still finds only the models found on the original disc.
#   install/app/bench/many_models_disc.sh DISC-FOLDER TARGET-FOLDER [COUNT]
set -euo pipefail
source=${1:?usage: many_models_disc.sh DISC-FOLDER TARGET-FOLDER [COUNT]}
target=${2:?usage: many_models_disc.sh DISC-FOLDER TARGET-FOLDER [COUNT]}
count=${3:-40}
rm -rf "$target"
cp -a "$source" "$target"
models=$(sed -n '/^\[MODEL\]/,/^\[/{/=/p}' "$target/Model.ini" | tr -d '\r')
have=$(echo "$models" | wc -l)
last=$(echo "$models" | tail -n 1)
folder=${last#*=}
entries=
for ((i = have + 1; i <= count; i++)); do
  name=$(printf 'ZZ%02d' "$i")
  # The pictures and texts are shared through hard links; only AP.INI is a file of its own.
  cp -al "$target/$folder" "$target/$name"
  rm "$target/$name/AP.INI"
  sed "s/^\(INSTALL=[^,]*,[^,]*\),/\1 $name,/" "$source/$folder/AP.INI" >"$target/$name/AP.INI"
  entries+="$name=$name"$'\r\n'
done
# The new entries go at the end of [MODEL]; the key order puts them after the original models.
awk -v add="$entries" '
  /^\[MODEL\]/ { inModel = 1; print; next }
  inModel && /^\[/ { printf "%s", add; inModel = 0 }
  { print }' "$target/Model.ini" >"$target/Model.ini.new"
mv "$target/Model.ini.new" "$target/Model.ini"
