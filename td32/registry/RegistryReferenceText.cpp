#include "td32/registry/RegistryReferenceText.h"

#include "td32/registry/CommaList.h"
#include "td32/registry/StoredText.h"

bool ParseRegistryReference(const char* text, RegistryReferenceParts& parts) {
    if (text[0] < '1' || text[0] > '5') {
        return false;
    }
    if (!CopyBoundedText(parts.work, sizeof parts.work, text)) {
        return false;
    }
    if (SplitCommaList(parts.work) != 3) {
        return false;
    }
    parts.root = text[0] - '0';
    parts.subKey = NextCommaToken(parts.work);
    parts.valueName = NextCommaToken(parts.subKey);
    return true;
}
