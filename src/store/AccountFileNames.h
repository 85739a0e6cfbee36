#pragma once

#include <QLatin1String>
#include <QString>

// How an account's file is named: the account's name and ".db", in the
// program folder. Named once here, with the two rules that tell such a name.

namespace penvora {

// The extension of every account file the program makes, lists and opens.
inline constexpr QLatin1String kAccountFileExtension(".db");

// The account list's mask: every "*.db" of the program folder.
inline QString accountFileMask()
{
    return QStringLiteral("*") + kAccountFileExtension;
}

// A file name the program lists and opens as an account: ".db" in exactly
// that letter case, as the program writes it. On the program folder's disk
// "Home.DB" is another file than "Home.db", and the account "Home" opens only
// the second.
inline bool isAccountFileName(const QString& fileName)
{
    return fileName.endsWith(kAccountFileExtension);
}

// The account an account file holds: its name without ".db".
inline QString accountNameOfFile(const QString& fileName)
{
    return fileName.chopped(kAccountFileExtension.size());
}

// A file name that may be an account file's on some disk: ".db" in any letter
// case. On a disk that ignores letter case (a memory stick, a share) "Home.DB"
// is the very file the account "Home" opens. Only the write guard judges by
// this wider rule, since it only ever keeps a write off a file: an export or
// a printout never makes or replaces such a file in the program folder.
inline bool mayBeAccountFileName(const QString& fileName)
{
    return fileName.endsWith(kAccountFileExtension, Qt::CaseInsensitive);
}

} // namespace penvora
