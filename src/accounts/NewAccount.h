#pragma once

#include <QString>
#include <optional>

// The rules a new account's name must pass before its file is made.

namespace penvora {

class AccountSession;

struct NewAccountProblem {
    QString message;
    // The name belongs to an account already: the window empties its field.
    bool nameInUse = false;
};

// Why no account can be made under name (the field's text with its outer
// blanks cut); nothing when one can. The first rule that refuses, in this
// order: an empty name, a name that is no plain file name
// (accountNameProblem), a name whose file (or a link of that name) is in the
// program folder already.
std::optional<NewAccountProblem> newAccountProblem(const AccountSession& session, const QString& name);

} // namespace penvora
