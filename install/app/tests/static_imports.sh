#!/bin/sh
# static_imports.sh OBJDUMP PROGRAM: fails when PROGRAM imports a library that is not a known DLL
# of Windows XP to 11 (loaded from the system folder whatever lies beside the program).
# msvcrt: known from Vista on; on XP the known advapi32 loads it from the system folder first.
objdump=$1 program=$2
known="advapi32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 rpcrt4 shell32 user32"
status=0
for dll in $("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
  case " $known " in
    *" ${dll%.dll} "*) ;;
    *) echo "$program imports $dll, which is not a known DLL: bind it late from the system folder"; status=1 ;;
  esac
done
exit $status
