#!/bin/sh
# size_figure.sh README PROGRAM: fails when PROGRAM's size has moved more than 5 % from the figure
# the README gives for it ("install.exe about N KB"), so the figure disc authors read stays true.
readme=$1 program=$2
figure=$(sed -n 's/.*install\.exe about \([0-9][0-9]*\) KB.*/\1/p' "$readme" | head -n 1)
if [ -z "$figure" ]; then
  echo "$readme gives no \"install.exe about N KB\" figure"
  exit 1
fi
size=$(wc -c <"$program")
kb=$(( (size + 512) / 1024 ))
low=$(( figure * 95 / 100 )) high=$(( (figure * 105 + 99) / 100 ))
echo "install.exe is $size bytes ($kb KB); the README says about $figure KB"
if [ "$kb" -lt "$low" ] || [ "$kb" -gt "$high" ]; then
  echo "the README's figure is off by more than 5 %: write about $kb KB there"
  exit 1
fi
