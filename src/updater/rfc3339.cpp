/*
 * Decides whether a text is an RFC 3339 date and time by reading it once from left to right.
 * `valid` drives a small cursor over the text and checks each group's range as soon as it is read,
 * and check_rfc3339 turns a refusal into an error that quotes an excerpt. The numbers are used for
 * checking only and are not handed back.
 */
#include "updater/rfc3339.hpp"

#include <string>

#include "core/excerpt.hpp"

namespace tessera::updater {

namespace {

// A failed step leaves the position where it was, though `digits` may already have overwritten
// `out`. The reader holds a view, so the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool digits(std::size_t count, int& out) {
        if (pos_ + count > text_.size()) return false;
        out = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        pos_ += count;
        return true;
    }

    // Takes one character out of a set, not a sequence: "Tt" accepts either case of the letter.
    bool literal(std::string_view choices) {
        if (pos_ >= text_.size() || choices.find(text_[pos_]) == std::string_view::npos) return false;
        ++pos_;
        return true;
    }

    bool fraction() {
        const auto start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool done() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int days_in_month(int year, int month) {
    // Indexed by month - 1, so the month must be known to lie in 1 to 12 before the call. February
    // has 29 days in 2000 and 2024 but 28 in 1900.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool valid(std::string_view text) {
    Reader in(text);
    int year, month, day, hour, minute, second;
    if (!in.digits(4, year) || !in.literal("-") || !in.digits(2, month) || !in.literal("-") || !in.digits(2, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
    if (!in.literal("Tt") || !in.digits(2, hour) || !in.literal(":") || !in.digits(2, minute) || !in.literal(":") ||
        !in.digits(2, second))
        return false;
    if (hour > 23 || minute > 59 || second > 60) return false;  // 60: a leap second
    // A dot needs at least one digit after it, with no upper limit on how many: "12:00:00.Z" is
    // refused.
    if (in.at('.') && (!in.literal(".") || !in.fraction())) return false;
    if (in.literal("Zz")) return in.done();
    int offset_hour, offset_minute;
    if (!in.literal("+-") || !in.digits(2, offset_hour) || !in.literal(":") || !in.digits(2, offset_minute))
        return false;
    // `done` refuses trailing text, such as a space after the offset.
    return offset_hour <= 23 && offset_minute <= 59 && in.done();
}

}  // namespace

Result<void> check_rfc3339(std::string_view text) {
    if (!valid(text)) return fail("\"" + excerpt(text) + "\" is not an RFC 3339 date and time");
    return {};
}

}  // namespace tessera::updater
