#include "install/config/Stores.h"

#include <windows.h>

const LeadByteTable& AnsiLeadBytes() {
    static const LeadByteTable table = [] {
        LeadByteTable lead;
        CPINFO info;
        if (GetCPInfo(CP_ACP, &info)) {
            for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
                lead.AddRange(info.LeadByte[i], info.LeadByte[i + 1]);
        }
        return lead;
    }();
    return table;
}

IniStore ModelStore(AnsiLeadBytes());
IniStore ApStore(AnsiLeadBytes());
IniStore LanguageStore(AnsiLeadBytes());
