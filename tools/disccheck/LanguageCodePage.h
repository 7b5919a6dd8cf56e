// The lead bytes of the ANSI code page of a Windows that runs in a language: the code page in which
// that language's Language.ini is read.
#pragma once

#include "install/config/LeadBytes.h"

LeadByteTable LeadBytesOfLanguage(int languageId);
