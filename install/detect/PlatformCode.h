// The platform code of the running system (see PlatformTable.h for the codes).
#pragma once

int QueryPlatformCode();
