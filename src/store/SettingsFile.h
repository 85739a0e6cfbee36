#pragma once

#include <QString>

namespace penvora {

// The settings file beside the program (settings.xml). Of its lines only the
// one that holds "lastAccounts" counts: its value names the account the next
// start opens. The program reads and rewrites the file but never creates it.
class SettingsFile {
public:
    explicit SettingsFile(const QString& path);

    const QString& path() const { return path_; }

    // The value on the first line that holds "lastAccounts", between
    // 'value="' and its closing quote (one that a blank, "/", ">" or the
    // line's end follows); empty when no line holds the key or that line
    // holds no value. Raises AppError when the file is no plain file, is
    // larger than 1 MiB, cannot be read, or the value has no closing quote.
    QString lastAccount() const;
    // Puts name, raw, in place of the value lastAccount() reads; every other
    // byte of the file stays as it was. The file is rewritten through a
    // temporary one. Raises AppError, the file unchanged, when it holds no
    // such value, cannot be written, or name holds a quote or a line break.
    void setLastAccount(const QString& name) const;

private:
    QString path_;
};

} // namespace penvora
