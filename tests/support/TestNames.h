#pragma once

#include <QString>
#include <cstdio>
#include <string>

namespace penvora::test {

// A parameterized case's name as the test listing shows it: letters and
// digits kept, anything else one "_" ("1234.56" -> "1234_56", "-1" ->
// "minus_1"). Cases of one suite must still name themselves apart.
inline std::string caseName(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '-' && (out.empty() || out.back() == '_'))
            out += "minus_";
        else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? std::string("empty") : out;
}

inline std::string caseName(const QString& text)
{
    return caseName(text.toStdString());
}

inline std::string caseName(const char* text)
{
    return caseName(std::string(text));
}

// A number as a case name: 0.3 -> "0_3", -1.005 -> "minus_1_005".
inline std::string numberName(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return caseName(std::string(buf));
}

} // namespace penvora::test
