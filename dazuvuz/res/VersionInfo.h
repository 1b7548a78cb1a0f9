/*
 * Plain constants; start-up passes FileVersion to Qt as the application version, decoded as
 * Latin-1, so that one must hold no characters outside that set.
 */
#pragma once

// The program's version data.
namespace VersionInfo {
inline constexpr const char* FileVersion = "1.0.0.1";
inline constexpr const char* ProductVersion = "1.0.0.1";
inline constexpr const char* FileDescription = "Dazuvuz reminder messages";
inline constexpr const char* InternalName = "Dazuvuz";
inline constexpr const char* OriginalFilename = "Dazuvuz.exe";
inline constexpr const char* CompanyName = "Ruvello by Brannik";
inline constexpr const char* LegalCopyright = "(C) 1997-98 Ruvello by Brannik";
} // namespace VersionInfo
