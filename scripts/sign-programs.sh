#!/usr/bin/env bash
# Signs Windows programs, libraries and Windows Installer packages in place (Authenticode, SHA-256)
# with osslsigncode:
#   sign-programs.sh [--certificate CERT.pem --key KEY.pem] FILE...
# The disc author's certificate comes from the environment, so that it never lands in the build tree:
#   DISC_SIGNING_PFX              the PKCS#12 file (.pfx) with the certificate and its private key
#   DISC_SIGNING_PASSWORD         its password (read here, handed to osslsigncode through a pipe)
#   DISC_SIGNING_TIMESTAMP_URL    an RFC 3161 time-stamp server (optional): the signature then
#                                 stays valid after the certificate expires
# Without DISC_SIGNING_PFX the certificate and key given with --certificate and --key sign.
set -euo pipefail
set +x # the password must never reach a trace

# Taken out of the environment at once: no child process inherits it.
password=${DISC_SIGNING_PASSWORD-}
unset DISC_SIGNING_PASSWORD

certificate= key=
while [ $# -gt 0 ]; do
  case $1 in
    --certificate) certificate=$2; shift 2 ;;
    --key) key=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: sign-programs.sh [--certificate CERT.pem --key KEY.pem] FILE..." >&2
  exit 2
fi

signer=()
if [ -n "${DISC_SIGNING_PFX-}" ]; then
  signer=(-pkcs12 "$DISC_SIGNING_PFX" -readpass -)
elif [ -n "$certificate" ] && [ -n "$key" ]; then
  signer=(-certs "$certificate" -key "$key")
else
  echo "sign-programs.sh: no certificate: set DISC_SIGNING_PFX (and DISC_SIGNING_PASSWORD)" >&2
  exit 2
fi
timestamp=()
[ -z "${DISC_SIGNING_TIMESTAMP_URL-}" ] || timestamp=(-ts "$DISC_SIGNING_TIMESTAMP_URL")

for file in "$@"; do
  # osslsigncode writes new files; the signed one replaces the original only when it is complete,
  # so a failure leaves the file as it was.
  unsigned="$file.unsigned" signed="$file.signing" log="$file.signing.log"
  rm -f "$unsigned" "$signed" "$log"
  source=$file
  # A file signed before gets its signature replaced, not a second one.
  if osslsigncode remove-signature -in "$file" -out "$unsigned" >/dev/null 2>&1; then
    source=$unsigned
  fi
  if ! printf '%s' "$password" |
       osslsigncode sign "${signer[@]}" -h sha256 "${timestamp[@]}" -in "$source" -out "$signed" >"$log" 2>&1; then
    echo "sign-programs.sh: cannot sign $file:" >&2
    cat "$log" >&2
    rm -f "$unsigned" "$signed" "$log"
    exit 1
  fi
  rm -f "$unsigned" "$log"
  mv -f "$signed" "$file"
done
