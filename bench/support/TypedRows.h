/*
 * Runs one SQL statement and copies every result cell into two flat, row-major arrays: one type
 * byte and one 8-byte slot per cell. The bytes of every text are appended to a single buffer,
 * which the slots point into by offset and length. Each read() discards the previous result, and
 * text becomes a QString only when text() is asked for it.
 */
#pragma once

// The floor for reading rows: SQLite's C API straight into typed cells (an
// 8-byte value and a 1-byte type per cell) and one UTF-8 buffer for every
// text, nothing converted until it is shown.

#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace penvora::bench {

class TypedRows {
public:
    // Which member is live is told by the cell's entry in types_; the t member holds an offset and
    // byte length into text_.
    union Slot {
        int64_t i;
        double d;
        struct {
            uint32_t off;
            uint32_t len;
        } t;
    };

    // Reads every row of sql (one optional text parameter) from the file.
    void read(const char* path, const char* sql, const char* param = nullptr)
    {
        types_.clear();
        slots_.clear();
        text_.clear();
        rows_ = 0;
        sqlite3* db = nullptr;
        sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        // SQLITE_STATIC is enough here because the statement is finalized before read() returns.
        if (param)
            sqlite3_bind_text(st, 1, param, -1, SQLITE_STATIC);
        // Column names are available before the first step, so column() works even when no row
        // comes back.
        cols_ = sqlite3_column_count(st);
        names_.clear();
        for (int c = 0; c < cols_; ++c)
            names_.emplace_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols_; ++c) {
                const int type = sqlite3_column_type(st, c);
                // Value-initialised to zero, so a NULL cell holds zeros.
                Slot s{};
                switch (type) {
                case SQLITE_INTEGER: s.i = sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: s.d = sqlite3_column_double(st, c); break;
                case SQLITE_NULL: break;
                // Catches both SQLITE_TEXT and SQLITE_BLOB and stores their bytes in text_.
                // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is
                // for the text form.
                default: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    const int n = sqlite3_column_bytes(st, c);
                    s.t = {uint32_t(text_.size()), uint32_t(n)};
                    text_.append(t, size_t(n));
                    break;
                }
                }
                types_.push_back(uint8_t(type));
                slots_.push_back(s);
            }
            ++rows_;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    int rows() const { return rows_; }
    int columnCount() const { return cols_; }
    // A linear search by exact name; returns -1 when the name is absent.
    int column(const char* name) const
    {
        for (int c = 0; c < cols_; ++c)
            if (names_[size_t(c)] == name)
                return c;
        return -1;
    }
    // Row-major index: with 8 columns, the cell at (2, 3) is entry 2*8+3 = 19.
    int type(int r, int c) const { return types_[size_t(r) * cols_ + c]; }
    const Slot& at(int r, int c) const { return slots_[size_t(r) * cols_ + c]; }
    QString text(int r, int c) const
    {
        const Slot& s = at(r, c);
        // The length bounds the conversion, so no terminator is needed between texts in the shared
        // buffer.
        return QString::fromUtf8(text_.data() + s.t.off, qsizetype(s.t.len));
    }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::string> names_;
    std::vector<uint8_t> types_;
    std::vector<Slot> slots_;
    std::string text_;
};

} // namespace penvora::bench
