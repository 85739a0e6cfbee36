#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

// An amount in this program is a plain decimal: ASCII digits with at most
// one point ("12", "12.5", ".5", "5."), no sign, blank, grouping comma or
// exponent. A check carries one with at most two decimals, from 0 to
// 99999999.99, counted in digits so that no rounding lets more through, and
// shows it with two decimals ("1234.50"). What each rule takes:
// - the entry field: keys that leave a plain decimal no larger than the
//   typing limit (a larger one pasted or stored may only shrink); empty text
//   and a lone "." stand for 0;
// - a save: a plain decimal a check carries, kept as typed; empty or "." is
//   "0.00";
// - the import: what a save takes, with digits on both sides of any point;
// - a stored amount: a number, or a plain decimal with blanks around it and
//   a "-" before it; one that shows as negative is refused;
// - the export: the stored number in the general form ("12.5");
// - the words (AmountInWords): 0.01 to 99999999.99, and "0.00".

namespace penvora {

// The largest amount a check carries.
inline constexpr double kLargestAmount = 99999999.99;
// The largest amount the entry field lets the user type.
inline constexpr double kAmountTypingLimit = 9999999.99;

// --- reading and writing ---------------------------------------------------

// The value of a plain decimal with at least one digit, of any length,
// rounded correctly; infinity past the largest double. Nothing for any other
// text.
std::optional<double> decimalValue(QStringView text);
std::optional<double> decimalValue(QByteArrayView text);

// The amount as the check shows and stores it: two decimals, a point.
QString formatAmount(double amount);

// --- the entry field and a save --------------------------------------------

struct AmountKey {
    bool accept;    // the key applies; otherwise the field keeps its text and selection
    QString text;   // the field's text once the key has applied (unchanged when refused)
    int cursor;     // where the cursor stands once the key has applied
};

// Filters one key typed into the amount field, judged against the text as it
// will stand after the key: the key replaces the selection (selStart,
// selLength; length 0 for a plain cursor), Backspace (8) removes the
// selection or the character before the cursor, Delete (127) the selection
// or the character after it, Enter (13) changes nothing. Digits, ".", and
// those three keys are accepted, other keys refused; so is a key that would
// leave two "." or take the amount above the typing limit (a text already
// above it may still be made smaller).
AmountKey amountKeyFilter(const QString& text, int selStart, int selLength, QChar key);

// The amount's number, as the field's text gives it; empty text and a lone
// "." are 0. Raises ConversionError for a text that is not a plain decimal.
double amountValue(const QString& text);

// The field's text once the user leaves it: two decimals.
QString amountExitText(const QString& text);

// The amount text a save stores: a plain decimal with at most two decimals
// from 0 to 99999999.99, as the field holds it; empty or "." as "0.00".
// Nothing for any other text.
std::optional<QString> amountForSave(const QString& text);

// --- files and the stored check --------------------------------------------

// The import's amount test: what a save accepts, with digits on both sides
// of any point ("100", "100.50", "1000.00", "0.5"). Signs, "$", thousands
// commas, blanks, a third decimal and the empty text fail.
bool isValidImportAmount(const QByteArray& text);

// An amount in the export's general form: up to 15 significant digits, no
// trailing zeros (12.5, 100, 1234.56).
QByteArray exportAmount(double amount);

// A stored amount as a check shows it (two decimals), or why it cannot be:
// a value that is not a number ('abc', '1,000', empty) or is negative.
struct StoredAmount {
    std::optional<QString> text;   // "1234.50"
    QString problem;               // 'the amount "abc" is not a number'
};
StoredAmount readStoredAmount(const QVariant& stored);

} // namespace penvora
