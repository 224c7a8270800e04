// The game's configuration keys (web links) with their built-in defaults.
// Declared before the configuration file is read so the file can set them.
#pragma once

inline constexpr const char* kConfigFacebookLink = "links.facebook";
inline constexpr const char* kConfigThisAppLink = "links.this_app";
inline constexpr const char* kConfigShareLink = "links.share";
inline constexpr const char* kConfigPrivacyPolicyLink = "links.privacy_policy";
inline constexpr const char* kConfigDeveloperPageLink = "links.developer_page";
inline constexpr const char* kConfigPackagePrefix = "app.package_prefix";
inline constexpr const char* kConfigAdServer = "ads.home_server";

void declareGameConfiguration();
