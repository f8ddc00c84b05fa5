// Date builtins in UTC and in a local zone (TZ set by the test): making
// datetimes, taking them apart, the month and leap rules, adding with
// carry-over, the spans and comparisons, and dates before 1970.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "engine/code/function_table.h"
#include "engine/stdlib/date_time.h"
#include "tests/stdlib/stdlib_fixture.h"

namespace {

// Tests run in UTC unless they switch the setting themselves. The local zone is pinned to a fixed
// offset, so expected local hours do not depend on the machine or the season.
class DateBuiltinsTest : public StdlibTest {
protected:
    void SetUp() override {
        StdlibTest::SetUp();
        Misc_RegisterDateBuiltins();
        const char* tz = std::getenv("TZ");
        // Kept apart from the text so that TearDown can tell a TZ that was unset from one that was
        // set but empty.
        m_hadTz = tz != nullptr;
        // Copied into a string because setenv may overwrite or free the text that getenv points
        // to.
        if (tz) m_tz = tz;
        // Five hours behind UTC, no daylight saving.
        setenv("TZ", "EST5", 1);
        // The C library reads TZ into its own state here; changing the environment alone need not
        // affect local time conversions already set up.
        tzset();
        Date_SetUtc(true);
    }
    void TearDown() override {
        Date_SetUtc(false);
        if (m_hadTz) {
            setenv("TZ", m_tz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Needed after either branch, or later tests in the same process could keep converting
        // with the EST5 rules.
        tzset();
        StdlibTest::TearDown();
    }
    // Goes through the builtin, so the fields are read in whichever zone is set at the moment of
    // the call: UTC by default, local after date_set_timezone(0).
    static double Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return Num(Call("date_create_datetime", {y, mo, d, h, mi, s}));
    }
    static double Ask(const char* builtin, double d) { return Num(Call(builtin, {d})); }

private:
    bool m_hadTz = false;
    std::string m_tz;
};

TEST_F(DateBuiltinsTest, TheEpochAndTheFieldsOfADatetime) {
    // The epoch is day 25569 plus half a second, so even a midnight datetime is not a whole number
    // of days.
    EXPECT_DOUBLE_EQ(Make(1970, 1, 1), 25569.0 + 0.5 / 86400.0);
    // 29 February 2024 is day 31 + 29 = 60 of the year, its week is 60 / 7 = 8 rounded down, and
    // 59 full days plus 13 hours give the hour of the year. Weekday 4 is a Thursday, counting from
    // Sunday as 0.
    const double d = Make(2024, 2, 29, 13, 45, 30);
    struct Case {
        const char* builtin;
        double expected;
    } cases[] = {
        {"date_get_year", 2024},  {"date_get_month", 2},        {"date_get_day", 29},
        {"date_get_hour", 13},    {"date_get_minute", 45},      {"date_get_second", 30},
        {"date_get_weekday", 4},  {"date_get_day_of_year", 60}, {"date_days_in_month", 29},
        {"date_days_in_year", 366}, {"date_leap_year", 1},      {"date_get_week", 8},
        {"date_get_hour_of_year", 59 * 24 + 13},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.builtin, d), c.expected) << c.builtin;
}

// The day of the year counts from 1, but hours, minutes and seconds of the year count from 0:
// 00:30 on 1 January is hour 0. Weeks are the day number divided by 7, so week 1 begins on 7
// January whatever the weekday.
TEST_F(DateBuiltinsTest, OfTheYearCountsAndWeeks) {
    struct Case {
        const char* builtin;
        double date;
        double expected;
    } cases[] = {
        {"date_get_day_of_year", Make(2023, 1, 1), 1},
        {"date_get_day_of_year", Make(2024, 12, 31), 366},
        {"date_get_day_of_year", Make(2023, 12, 31), 365},
        {"date_get_hour_of_year", Make(2023, 1, 1, 0, 30), 0},
        {"date_get_minute_of_year", Make(2023, 1, 1, 1, 30), 90},
        {"date_get_second_of_year", Make(2023, 1, 2), 86400},
        {"date_get_week", Make(2023, 1, 6), 0},
        {"date_get_week", Make(2023, 1, 7), 1},
        {"date_days_in_month", Make(2023, 2, 10), 28},
        {"date_days_in_month", Make(2000, 2, 10), 29},
        {"date_days_in_month", Make(2100, 2, 10), 28},
        {"date_days_in_year", Make(1900 + 200, 6, 1), 365},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.builtin, c.date), c.expected) << c.builtin;
}

// A real calendar date before 1970 is still invalid here, as the 1969 row shows. 2000 has a 29
// February because it divides by 400, while 1900 + 200 divides by 100 only and has none.
TEST_F(DateBuiltinsTest, ValidDatetimeFollowsTheMonthAndLeapRules) {
    struct Case {
        int y, mo, d, h, mi, s;
        double expected;
    } cases[] = {
        {2024, 2, 29, 0, 0, 0, 1}, {2023, 2, 29, 0, 0, 0, 0}, {1969, 6, 1, 0, 0, 0, 0},
        {2000, 2, 29, 0, 0, 0, 1}, {1900 + 200, 2, 29, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0},
        {2023, 13, 1, 0, 0, 0, 0}, {2023, 1, 1, 24, 0, 0, 0}, {2023, 1, 1, 23, 59, 59, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Num(Call("date_valid_datetime", {c.y, c.mo, c.d, c.h, c.mi, c.s})), c.expected)
            << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST_F(DateBuiltinsTest, AddingCarriesIntoTheLargerFields) {
    const double jan31 = Make(2021, 1, 31);
    // The day is kept and the overflow runs on: 31 February 2021 is three days past the 28th, so 3
    // March. In leap year 2024 the same step lands on 2 March.
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_month", {jan31, 1})), Make(2021, 3, 3));
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_month", {Make(2024, 1, 31), 1})), Make(2024, 3, 2));
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_day", {jan31, 1})), Make(2021, 2, 1));
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_week", {jan31, -1})), Make(2021, 1, 24));
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_year", {Make(2024, 2, 29), 1})), Make(2025, 3, 1));
    // One second carries through minute, hour, day and month into the year.
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_second", {Make(2021, 12, 31, 23, 59, 59), 1})), Make(2022, 1, 1));
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_hour", {jan31, -24})), Make(2021, 1, 30));
    EXPECT_DOUBLE_EQ(Num(Call("date_date_of", {Make(2021, 5, 6, 7, 8, 9)})), Make(2021, 5, 6));
    // The time of day is placed on 1 January 1970, the earliest day that has fields.
    EXPECT_DOUBLE_EQ(Num(Call("date_time_of", {Make(2021, 5, 6, 7, 8, 9)})), Make(1970, 1, 1, 7, 8, 9));
    // Before 1970 the addition has no time to give: -1 seconds.
    EXPECT_DOUBLE_EQ(Num(Call("date_inc_year", {Make(1971, 1, 1), -5})), Date_FromSeconds(-1));
}

TEST_F(DateBuiltinsTest, SpansAndComparisons) {
    const double a = Make(2022, 1, 1, 6);
    const double b = Make(2022, 1, 1, 18);
    const double c = Make(2022, 1, 3);
    EXPECT_DOUBLE_EQ(Num(Call("date_hour_span", {a, b})), 12);
    // The later date comes first and the span is still positive: from 06:00 on the 1st to midnight
    // on the 3rd is 1 day 18 hours, or 1.75.
    EXPECT_DOUBLE_EQ(Num(Call("date_day_span", {c, a})), 1.75);
    EXPECT_DOUBLE_EQ(Num(Call("date_week_span", {0, 14})), 2);
    // A year is 365.25 days in spans, not a calendar year.
    EXPECT_DOUBLE_EQ(Num(Call("date_year_span", {0, 365.25})), 1);
    EXPECT_EQ(Num(Call("date_compare_date", {a, b})), 0);
    EXPECT_EQ(Num(Call("date_compare_date", {c, b})), 1);
    EXPECT_EQ(Num(Call("date_compare_time", {a, b})), -1);
    // c is the later date, but its midnight comes before 06:00, so comparing times ignores the
    // day.
    EXPECT_EQ(Num(Call("date_compare_time", {c, a})), -1);
    EXPECT_EQ(Num(Call("date_compare_datetime", {b, a})), 1);
    // NaN has no order, yet the result is -1 rather than 0 or 1.
    EXPECT_EQ(Num(Call("date_compare_datetime", {std::numeric_limits<double>::quiet_NaN(), a})), -1);
    // Before 1970 there are no fields: whole days and day fractions decide.
    EXPECT_EQ(Num(Call("date_compare_date", {1000.25, 1000.75})), 0);
    EXPECT_EQ(Num(Call("date_compare_time", {1000.25, 1001.75})), -1);
}

TEST_F(DateBuiltinsTest, DatesBefore1970HaveNoFields) {
    // Day 1000 falls in September 1902, well below 25569.
    const double d1902 = 1000;
    struct Case {
        const char* builtin;
        // The failure value differs by builtin: -1, 0, or 365 for the length of the year.
        // date_inc_day gives a bare -1, unlike date_inc_year above, whose result is the date of
        // second -1.
        double expected;
    } cases[] = {
        {"date_get_year", -1},       {"date_get_month", -1},   {"date_get_weekday", -1},
        {"date_get_day_of_year", 0}, {"date_get_week", -1},    {"date_days_in_month", 0},
        {"date_days_in_year", 365},  {"date_leap_year", 0},    {"date_is_today", 0},
        {"date_date_of", -1},        {"date_inc_day", -1},
    };
    // The extra 1 is the amount for date_inc_day; passing it to all lets one loop serve the table.
    for (const Case& c : cases) EXPECT_EQ(Num(Call(c.builtin, {d1902, 1})), c.expected) << c.builtin;
    EXPECT_EQ(Str(Call("date_datetime_string", {d1902})), "invalid time");
    EXPECT_EQ(ReportOf([&] { Make(1969, 12, 31); }),
              "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
}

TEST_F(DateBuiltinsTest, TheTimezoneSettingShiftsTheFields) {
    const double noon = Make(2022, 6, 1, 12);  // 12:00 UTC
    EXPECT_EQ(Num(Call("date_get_timezone")), 1);
    Call("date_set_timezone", {0});
    EXPECT_EQ(Num(Call("date_get_timezone")), 0);
    EXPECT_EQ(Ask("date_get_hour", noon), 7) << "five hours behind in the local zone";
    EXPECT_DOUBLE_EQ(Make(2022, 6, 1, 7), noon) << "local fields make the same moment";
    // 02:00 local is 07:00 UTC; making and reading both use the local zone, so the day stays 1.
    EXPECT_EQ(Ask("date_get_day", Make(1970, 1, 1, 2)), 1);
    std::tm tm{};
    ASSERT_TRUE(Date_CurrentTm(&tm));
    // Back to UTC before the text checks, since the local text would show hour 7 and not 12.
    Call("date_set_timezone", {1});
    EXPECT_EQ(Ask("date_get_hour", noon), 12);
    // The texts follow the user's locale; the hour shows in any of them.
    EXPECT_NE(Str(Call("date_time_string", {noon})).find("12"), std::string::npos);
    EXPECT_NE(Str(Call("date_date_string", {noon})), "invalid time");
}

TEST_F(DateBuiltinsTest, TodayIsTheCurrentDate) {
    const double now = Num(Call("date_current_datetime"));
    EXPECT_EQ(Ask("date_is_today", now), 1);
    // Datetimes count in days, so this is two days ago.
    EXPECT_EQ(Ask("date_is_today", now - 2), 0);
    // The clock is read a second time here, hence the tolerance of two seconds.
    EXPECT_NEAR(now, Date_FromSeconds(static_cast<int64_t>(std::time(nullptr))), 2.0 / 86400);
}

}  // namespace
