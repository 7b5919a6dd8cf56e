// Resource language and dialog fonts of one build of Installer.rc, chosen by the definition that
// the build passes to windres: RESOURCE_LANGUAGE_GERMAN, RESOURCE_LANGUAGE_JAPANESE, or none for
// English (the program's own resources).
#pragma once

#if defined(RESOURCE_LANGUAGE_JAPANESE)
#define RESOURCE_LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT
// Japanese dialogs use the Japanese UI font in every template.
#define SKIN_FONT 9, "MS UI Gothic", 400, 0, 0x80
#define SHELL_FONT 9, "MS UI Gothic", 400, 0, 0x80
#define COMPLETE_FONT 10, "System", 400, 0, 0x80
#elif defined(RESOURCE_LANGUAGE_GERMAN)
#define RESOURCE_LANGUAGE LANG_GERMAN, SUBLANG_GERMAN
#define SKIN_FONT 8, "Microsoft Sans Serif", 400, 0, 0x0
#define SHELL_FONT 8, "MS Shell Dlg", 400, 0, 0x1
#define COMPLETE_FONT 10, "System", 400, 0, 0x0
#else
#define RESOURCE_LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
#define SKIN_FONT 8, "Microsoft Sans Serif", 400, 0, 0x0
#define SHELL_FONT 8, "MS Shell Dlg", 400, 0, 0x1
#define COMPLETE_FONT 10, "System", 400, 0, 0x0
#endif
