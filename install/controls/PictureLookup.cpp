#include "install/controls/PictureLookup.h"

#include "install/config/Languages.h"

BOOL LoadPictureWithFallback(HDib& picture, const std::string& folder, const std::string& name) {
    return picture.LoadFile(folder + name) || picture.LoadFile(DefaultLanguageFolder() + name);
}

BOOL LoadScreenBitmap(HDib& picture, const std::string& name) {
    return LoadPictureWithFallback(picture, LanguageFolder(), name);
}
