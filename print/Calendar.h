#pragma once
// Year-calendar arithmetic: month names, lengths, where each month starts
// in its week grid (Sunday first), and which day number lands in which cell.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace Calendar {

constexpr int FirstGregorianYear = 1583;

// The month names as printed, padded with leading blanks to nine characters.
const std::array<QString, 12> &MonthNames();
// Weekday column names, Sunday first: "Zo" .. "Za".
const std::array<QString, 7> &WeekdayNames();

struct Year {
    int januaryOffset; // empty cells before 1 January: its weekday, Sunday = 0
    int februaryDays;
};

// The years 2008 to 2020 come from the program's own table; other years from
// 1583 on by the Gregorian rule; earlier years have no calendar.
std::optional<Year> yearInfo(int year);

// For every month, the number of empty cells before its first day, carried
// over from the month before.
std::array<int, 12> monthOffsets(const Year &year);
std::array<int, 12> monthLengths(const Year &year);

// The day number printed in cell j (1..42) of a month, or 0 for an empty cell.
int dayInCell(int cell, int offset, int days);

// The years the year box offers on a given day: this year to ten years on.
// It proposes the coming calendar: this year's until the end of September,
// next year's from October, when people start to hand them out.
struct YearChoice {
    int first;
    int last;
    int proposed;
};
YearChoice yearChoice(QDate today);

} // namespace Calendar
