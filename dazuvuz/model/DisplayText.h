#pragma once
#include <string>

// Messages keep their line breaks as carriage return + line feed; the widgets use line feeds.
std::string StoredToShownText(const std::string& stored);
std::string ShownToStoredText(const std::string& shown);
