/*
 * Works out where the days of a year fall in a week grid that starts on Sunday. yearInfo gives the
 * weekday of 1 January and the length of February, monthLengths and monthOffsets build the twelve
 * months from those two numbers, and dayInCell turns an offset and a length into the number for
 * one cell. Nothing is kept between calls except constant tables.
 */
#include "print/Calendar.h"

#include <map>

namespace Calendar {

const std::array<QString, 12> &MonthNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<QString, 12> names = {
        QStringLiteral("  Januari"), QStringLiteral(" Februari"), QStringLiteral("    Maart"),
        QStringLiteral("    April"), QStringLiteral("      Mei"), QStringLiteral("     Juni"),
        QStringLiteral("     Juli"), QStringLiteral(" Augustus"), QStringLiteral("September"),
        QStringLiteral("  Oktober"), QStringLiteral(" November"), QStringLiteral(" December"),
    };
    return names;
}

const std::array<QString, 7> &WeekdayNames()
{
    static const std::array<QString, 7> names = {
        QStringLiteral("Zo"), QStringLiteral("Ma"), QStringLiteral("Di"), QStringLiteral("Wo"),
        QStringLiteral("Do"), QStringLiteral("Vr"), QStringLiteral("Za"),
    };
    return names;
}

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Weekday of 1 January, Sunday = 0 (Gauss's rule for the Gregorian calendar).
int januaryWeekday(int year)
{
    const int y = year - 1;
    // For 2024, y is 2023: 1 + 5*3 + 4*23 + 6*23 = 246, and 246 % 7 = 1, a Monday.
    return (1 + 5 * (y % 4) + 4 * (y % 100) + 6 * (y % 400)) % 7;
}

} // namespace

std::optional<Year> yearInfo(int year)
{
    static const std::map<int, Year> table = {
        {2008, {2, 29}}, {2009, {4, 28}}, {2010, {5, 28}}, {2011, {6, 28}}, {2012, {0, 29}},
        {2013, {2, 28}}, {2014, {3, 28}}, {2015, {4, 28}}, {2016, {5, 29}}, {2017, {0, 28}},
        {2018, {1, 28}}, {2019, {2, 28}}, {2020, {3, 29}},
    };
    if (const auto found = table.find(year); found != table.end())
        return found->second;
    // Comes after the table lookup; callers must handle the empty result before asking for months.
    if (year < FirstGregorianYear)
        return std::nullopt;
    return Year{januaryWeekday(year), isLeapYear(year) ? 29 : 28};
}

std::array<int, 12> monthLengths(const Year &year)
{
    return {31, year.februaryDays, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

std::array<int, 12> monthOffsets(const Year &year)
{
    std::array<int, 12> offsets{};
    const auto lengths = monthLengths(year);
    int offset = year.januaryOffset;
    for (int m = 0; m < 12; ++m) {
        offsets[m] = offset;
        // The weekday after a month's last day starts the next month. In 2024 January has offset
        // 1, so February gets (1 + 31) % 7 = 4 and March (4 + 29) % 7 = 5.
        offset = (offset + lengths[m]) % 7;
    }
    return offsets;
}

int dayInCell(int cell, int offset, int days)
{
    // With offset 4 and 29 days, cell 5 gives 1, cell 33 gives 29, and cells 4 and 34 give 0.
    return cell > offset && cell < offset + days + 1 ? cell - offset : 0;
}

YearChoice yearChoice(QDate today)
{
    const int year = today.year();
    // In October 2024 this gives 2024 to 2034 with 2025 proposed; in September it proposes 2024.
    return {year, year + 10, today.month() >= 10 ? year + 1 : year};
}

} // namespace Calendar
