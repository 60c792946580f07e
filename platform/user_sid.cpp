/*
 * Derives a user security identifier from the POSIX user id and writes it out as text.
 */
#include "user_sid.h"

#include <unistd.h>

namespace mfpwin {

UserSid SidOfPosixUser(uint32_t uid) { return UserSid{{0, 0, 0, 0, 0, 5}, {21, 0, 0, 0, 1000u + uid}}; }

UserSid CurrentUserSid() { return SidOfPosixUser(static_cast<uint32_t>(getuid())); }

std::string CurrentUserSidText()
{
    const UserSid sid = CurrentUserSid();
    // Only the last authority byte is printed, so uid 7 gives "S-1-5-21-0-0-0-1007".
    std::string text = std::string("S-1-").append(std::to_string(sid.authority[5]));
    for (uint32_t sub : sid.subAuthorities) text.append("-").append(std::to_string(sub));
    return text;
}

}  // namespace mfpwin
