// The library's settings. They come from the environment of the host process, never from a file of
// the library's own and never from the code.
#pragma once

#include <QString>

namespace kavro::session {

// Password of the database role KAVRO_USER, enabled on a connection the library opens itself.
inline constexpr char kRolePasswordSetting[] = "KAVRO_ROLE_PASSWORD";
// The development database of Database1's design-time parameter list.
inline constexpr char kDevServerSetting[] = "KAVRO_DEV_SERVER";
inline constexpr char kDevUserSetting[] = "KAVRO_DEV_USER";
inline constexpr char kDevPasswordSetting[] = "KAVRO_DEV_PASSWORD";

// The setting's value; empty when it is not set.
QString Setting(const char* name);

// The role password as a quoted identifier for SET ROLE ... IDENTIFIED BY. A password holding a
// double quote or a control character cannot be written so and raises an error that names the
// setting, never its value.
QString QuotedRolePassword();

}  // namespace kavro::session
