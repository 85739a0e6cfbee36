#pragma once

// The columns of the account's settings table T100, as the file names them,
// in table order: the one list that the table's definition and default row
// (DefaultRows), its reader (AccountSettings) and the check setup's writes
// name them by.

namespace penvora::settingsColumn {

inline constexpr char kId[] = "ID";
inline constexpr char kBankName[] = "BankName";
inline constexpr char kBankInfo1[] = "BankInfo1";
inline constexpr char kBankInfo2[] = "BankInfo2";
inline constexpr char kBankInfo3[] = "BankInfo3";
inline constexpr char kTransitCode[] = "TransitCode";
inline constexpr char kBankRouteNo[] = "BankRouteNo";
inline constexpr char kBankAccountNo[] = "BankAccountNo";
inline constexpr char kStartCheckNo[] = "StartCheckNo";
inline constexpr char kCurrentCheckNo[] = "CurrentCheckNo";
inline constexpr char kCheckNoPrefix[] = "CheckNoPrefix";
inline constexpr char kCheckNoSuffix[] = "CheckNoSuffix";
inline constexpr char kCheckWidth[] = "CheckWidth";
inline constexpr char kCheckHeight[] = "CheckHeight";
inline constexpr char kOffsetLeft[] = "OffsetLeft";
inline constexpr char kOffsetRight[] = "OffsetRight";
inline constexpr char kOffsetUp[] = "OffsetUp";
inline constexpr char kOffsetDown[] = "OffsetDown";
inline constexpr char kLogo[] = "Logo";
inline constexpr char kSignature[] = "Signature";
inline constexpr char kCompany1[] = "Company1";
inline constexpr char kCompany2[] = "Company2";
inline constexpr char kCompany3[] = "Company3";
inline constexpr char kCompany4[] = "Company4";
inline constexpr char kBlankBankStock[] = "BlankBankStock";
inline constexpr char kExField1[] = "ExField1";
inline constexpr char kChecksPerPage[] = "ChecksPerPage";
inline constexpr char kCheckMargin[] = "CheckMargin";
inline constexpr char kExField2[] = "ExField2";
inline constexpr char kExField3[] = "ExField3";
inline constexpr char kPrefix[] = "prefix";
inline constexpr char kSuffix[] = "suffix";
inline constexpr char kNoDisplayMicr[] = "nodisplaymicr";

} // namespace penvora::settingsColumn
