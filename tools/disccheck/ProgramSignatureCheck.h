// The signatures of the disc's programs and libraries: Windows names an unsigned program's
// publisher as unknown when it asks for consent, and treats one changed after signing as untrusted.
#pragma once

#include "tools/disccheck/DiscCheck.h"

void CheckProgramSignatures(DiscContext& context);
