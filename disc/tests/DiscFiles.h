// The files of the disc that the installer's screens and controls load by name.
#pragma once

#include <string>
#include <vector>

// Pictures looked up in a language folder (with the default language's folder as fallback).
std::vector<std::string> LanguageFolderPictures();
