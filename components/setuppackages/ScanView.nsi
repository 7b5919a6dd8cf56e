; ScanView's setup: a real NSIS installer, silent with /S. It installs a file, records the product
; under the key its install record names and, as a setup started in run mode 0 must, broadcasts
; "KestrixInstallation" (wParam 1, lParam 0) once it has finished, whatever happened before.
Unicode false
Name "ScanView"
OutFile "${OUT_FILE}"
; asInvoker in the manifest: Windows' installer detection must not raise a program called Setup.exe.
RequestExecutionLevel user
InstallDir "$PROGRAMFILES\Veltra\ScanView"
SetCompressor /SOLID lzma
ShowInstDetails nevershow

Page directory
Page instfiles

!define PRODUCT_KEY "Software\Veltra\ScanView"

Section "ScanView"
  SetOutPath "$INSTDIR"
  File "/oname=ReadMe.txt" "${README}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${PRODUCT_KEY}" "InstallFolder" "$INSTDIR"
  WriteRegDWORD HKLM "${PRODUCT_KEY}" "INSTALLED" 1
SectionEnd

; Last, and reached also when the registry could not be written: the runner waits for this.
Section "-Tell the installer"
  System::Call 'user32::RegisterWindowMessageA(t "KestrixInstallation") i .r0'
  System::Call 'user32::PostMessageA(i 0xffff, i r0, i 1, i 0)'
SectionEnd

Section "Uninstall"
  DeleteRegKey HKLM "${PRODUCT_KEY}"
  Delete "$INSTDIR\ReadMe.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
