#pragma once

// The maker's web pages the program opens, all in one place.

namespace penvora::web {

inline constexpr const char* kMakerHome = "https://penvora.example/";
inline constexpr const char* kHelp = "https://penvora.example/faq";
inline constexpr const char* kOrderCheckPaper = "https://penvora.example/order-checks";
inline constexpr const char* kSpecialOrders = "https://penvora.example/special-offers";
inline constexpr const char* kBackupHelp = "https://penvora.example/backup-help";

struct ProductPage {
    const char* caption;   // the menu item
    const char* url;
};
// The maker's other products; the first leads to the home page.
inline constexpr ProductPage kProductPages[] = {
    {"Penvora Business", kMakerHome},
    {"Penvora Deposit Slips", "https://penvora.example/deposit-slips"},
    {"Penvora Payroll", "https://penvora.example/payroll"},
    {"Penvora Envelopes", "https://penvora.example/envelopes"},
};

} // namespace penvora::web
