/*
 * Lists the five policy flags in a fixed order, pairing each command-line name with the
 * libmirvale.so export that answers it and a label. Also turns an export's value into the word
 * shown for it.
 */
#include "policy_list.h"

namespace mfpctl {

namespace {

const Policy kPolicies[] = {
    {"dept-code", "IsDeptCodeEnforced", "department codes enforced"},
    {"user-account", "IsUserAccountenforced", "user accounts enforced"},
    {"confirm-dialog", "IsConfirmDialogEnforced", "confirmation dialog enforced"},
    {"black-free", "IsBlackFreeModeEnabled", "black-free mode"},
    {"private-password", "IsPrivPasswordEncryptEnabled", "private-print password encryption"},
};

}  // namespace

std::span<const Policy> Policies() { return kPolicies; }

const char *PolicyState(int value)
{
    switch (value) {
    case 1: return "on";
    case 0: return "off";
    case -1: return "no address";
    case -5: return "no answer";
    }
    return "unknown";
}

}  // namespace mfpctl
