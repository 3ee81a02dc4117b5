/*
 * Tests the pt-BR formatting and parsing helpers: number masks, general and exact-decimal number
 * text, date-time masks with Portuguese names, parsing of typed dates, times, month-year and
 * numbers, month arithmetic and the day-count conversion. Each test calls a free function with
 * fixed input and compares the text through s(), so failures print readable strings. The date
 * tests share one reference moment, ThursdayAfternoon. Two timing tests bound the cost of formats
 * a hundred thousand characters long.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
#include <limits>

#include "nFormatos_U.h"

// QString in assertion messages reads as text, not as bytes.
static std::string s(const QString &v) { return v.toStdString(); }

// 2026-03-05 is a Thursday; minute 7, second 9 and millisecond 45 are single or double digits so
// the tests can tell padded specifiers (nn, ss, zzz) from unpadded ones.
static const QDateTime ThursdayAfternoon(QDate(2026, 3, 5), QTime(14, 7, 9, 45));

// --- Number format: digits, grouping, rounding --------------------------------

TEST(FormatFloatNumbers, GroupsThousandsWithDotAndWritesDecimalComma) {
  // The value is rounded to the mask's two decimals first (1234567.89); then the integer digits
  // are grouped in threes from the right with '.', and ',' marks the decimals.
  EXPECT_EQ(s(FormatFloat("#,##0.00", 1234567.891)), "1.234.567,89");
  EXPECT_EQ(s(FormatFloat("#,##0.00", 999.999)), "1.000,00");  // carry opens a new group
  EXPECT_EQ(s(FormatFloat("#,##0.00", 12.3)), "12,30");
  EXPECT_EQ(s(FormatFloat("#,##0.00", 0)), "0,00");
  // A mask without '.' writes no fraction, and the minus goes before the first group.
  EXPECT_EQ(s(FormatFloat("#,##0", -1234567)), "-1.234.567");
}

// Halves move away from zero in both directions, so 2.5 gives 3 and -2.5 gives -3, not the
// even-digit result 2.
TEST(FormatFloatNumbers, RoundsHalfAwayFromZeroAtShownDecimals) {
  EXPECT_EQ(s(FormatFloat("#,##0.00", -0.005)), "-0,01");
  EXPECT_EQ(s(FormatFloat("0.00", 0.005)), "0,01");
  EXPECT_EQ(s(FormatFloat("0", 2.5)), "3");
  EXPECT_EQ(s(FormatFloat("0", -2.5)), "-3");
  // 1.005 is stored just below the half; the value as written must still round up.
  EXPECT_EQ(s(FormatFloat("0.00", 1.005)), "1,01");
}

// The sign is decided after rounding: -0.001 at two decimals becomes 0,00, so no minus is written.
TEST(FormatFloatNumbers, NegativeRoundingToZeroShowsNoMinus) {
  EXPECT_EQ(s(FormatFloat("0.00", -0.001)), "0,00");
  EXPECT_EQ(s(FormatFloat("0", -0.4)), "0");
}

// Each '0' sets a minimum count of integer digits; extra digits are all kept, and 7.6 is rounded
// to 8 before padding.
TEST(FormatFloatNumbers, ZerosPadIntegerPartButNeverCutDigits) {
  EXPECT_EQ(s(FormatFloat("0000", 7)), "0007");
  EXPECT_EQ(s(FormatFloat("0000", 12345)), "12345");
  EXPECT_EQ(s(FormatFloat("000000", 123)), "000123");
  EXPECT_EQ(s(FormatFloat("000", 7)), "007");
  EXPECT_EQ(s(FormatFloat("0000", 7.6)), "0008");
}

// '#' writes a digit only when it is significant: with "#.##" a zero value leaves nothing, and
// ".0#" keeps the first decimal but drops a trailing zero in the second. A zero integer under '#'
// is dropped (",50"), while a mask with no integer placeholder still writes the integer digits
// ("12,50").
TEST(FormatFloatNumbers, OptionalDigitsDropInsignificantZeros) {
  EXPECT_EQ(s(FormatFloat("#.##", 0)), "");
  EXPECT_EQ(s(FormatFloat("0.##", 0)), "0");
  EXPECT_EQ(s(FormatFloat("0.##", 1.5)), "1,5");
  EXPECT_EQ(s(FormatFloat("0.##", 2)), "2");
  EXPECT_EQ(s(FormatFloat("#,##0.0#", 1234.5)), "1.234,5");
  EXPECT_EQ(s(FormatFloat("#,##0.0#", 1234.567)), "1.234,57");
  EXPECT_EQ(s(FormatFloat("#.00", 0.5)), ",50");
  EXPECT_EQ(s(FormatFloat(".00", 12.5)), "12,50");
}

// A mask with no digit placeholder is returned as it stands, whatever the value.
TEST(FormatFloatNumbers, FormatWithoutPlaceholderGivesItsText) {
  EXPECT_EQ(s(FormatFloat("Tipo", 3)), "Tipo");
  EXPECT_EQ(s(FormatFloat("Tipo", 0)), "Tipo");
}

// Text in single or double quotes and characters that are not specifiers are copied at their place
// among the digits; 123456 under "000-000" splits as 123-456, and '%' does not scale the value.
TEST(FormatFloatNumbers, QuotedAndOtherTextIsCopiedWhereItStands) {
  EXPECT_EQ(s(FormatFloat("'R$ '#,##0.00", 1234.5)), "R$ 1.234,50");
  EXPECT_EQ(s(FormatFloat("\"0#,.;\"0", 5)), "0#,.;5");  // specifiers and ; inside quotes are text
  EXPECT_EQ(s(FormatFloat("000-000", 123456)), "123-456");
  EXPECT_EQ(s(FormatFloat("0 %", 15)), "15 %");
}

// --- Number format: sections -------------------------------------------------

TEST(FormatFloatSections, PicksPositiveNegativeAndZeroSections) {
  // Sections are split by ';': the first formats positives, the second negatives, the third zero.
  const QString f = "0.00;(0.00);'zero'";
  EXPECT_EQ(s(FormatFloat(f, 5)), "5,00");
  EXPECT_EQ(s(FormatFloat(f, -5)), "(5,00)");  // the negative section writes no minus
  EXPECT_EQ(s(FormatFloat(f, 0)), "zero");
  EXPECT_EQ(s(FormatFloat(f, -0.001)), "zero");  // rounds to zero, so it is zero
}

// A missing or empty section falls back to the first one, and then a negative value gets its minus
// back ("-1,5").
TEST(FormatFloatSections, MissingOrEmptySectionsFallBackToPositive) {
  EXPECT_EQ(s(FormatFloat("0;(0)", 0)), "0");
  EXPECT_EQ(s(FormatFloat("0.0;;'Z'", -1.5)), "-1,5");
  EXPECT_EQ(s(FormatFloat("0.0;;'Z'", 0)), "Z");
  EXPECT_EQ(s(FormatFloat("0.0;(0.0);", 0)), "0,0");
}

// --- Number format: exponent -------------------------------------------------

TEST(FormatFloatExponent, WritesMantissaAndSignedPaddedExponent) {
  // The mantissa keeps one integer digit (12345 becomes 1.2345E4, rounded to 1,23), and the
  // exponent is padded to the count of zeros after the sign: +04. With E+ both signs show.
  EXPECT_EQ(s(FormatFloat("0.00E+00", 12345)), "1,23E+04");
  EXPECT_EQ(s(FormatFloat("0.00E+00", 0.000123)), "1,23E-04");
  EXPECT_EQ(s(FormatFloat("0.00E+00", -12345)), "-1,23E+04");
  EXPECT_EQ(s(FormatFloat("0.0E-0", 12345)), "1,2E4");  // E- shows only a minus
  EXPECT_EQ(s(FormatFloat("0.0e-0", 0.00012)), "1,2e-4");
  EXPECT_EQ(s(FormatFloat("0.00E+00", 9.999)), "1,00E+01");  // carry moves the exponent
  // Zero has exponent 0, still written with sign and padding.
  EXPECT_EQ(s(FormatFloat("0.00E+00", 0)), "0,00E+00");
}

// --- General form ----------------------------------------------------------

TEST(FormatFloatGeneral, FifteenSignificantDigitsWithComma) {
  // The general form keeps up to 15 significant digits and drops trailing zeros: the double 0.1 +
  // 0.2 is slightly above 0.3, but at 15 digits it reads 0,3; 2/3 ends in ...667. A null format
  // gives the same general form.
  EXPECT_EQ(s(FloatToStr(1234.5)), "1234,5");
  EXPECT_EQ(s(FloatToStr(0.1 + 0.2)), "0,3");
  EXPECT_EQ(s(FloatToStr(-1.5)), "-1,5");
  EXPECT_EQ(s(FloatToStr(0)), "0");
  EXPECT_EQ(s(FloatToStr(1234567)), "1234567");  // no grouping
  EXPECT_EQ(s(FloatToStr(123456789012345.0)), "123456789012345");
  EXPECT_EQ(s(FloatToStr(0.0001)), "0,0001");
  EXPECT_EQ(s(FormatFloat(QString(), 2.0 / 3.0)), "0,666666666666667");
}

TEST(FormatFloatGeneral, SwitchesToScientificOutsideFixedRange) {
  EXPECT_EQ(s(FloatToStr(1e20)), "1E20");
  EXPECT_EQ(s(FloatToStr(1e15)), "1E15");
  EXPECT_EQ(s(FloatToStr(-1.5e20)), "-1,5E20");
  EXPECT_EQ(s(FloatToStr(0.00001)), "1E-5");
  // A fixed layout of such a double would only show invented zeros.
  EXPECT_EQ(s(FormatFloat("#,##0.00", 1e20)), "1E20");
}

TEST(FormatFloatGeneral, NonFiniteValuesHaveTexts) {
  // Infinities and NaN get fixed texts instead of digits.
  EXPECT_EQ(s(FloatToStr(std::numeric_limits<double>::infinity())), "INF");
  EXPECT_EQ(s(FloatToStr(-std::numeric_limits<double>::infinity())), "-INF");
  EXPECT_EQ(s(FloatToStr(std::numeric_limits<double>::quiet_NaN())), "NAN");
}

// --- Exact decimals --------------------------------------------------------

TEST(FormatFloatExactDecimal, KeepsDigitsBeyondDoublePrecision) {
  // The QString overload formats decimal text digit by digit: 9007199254740993 is 2^53 + 1, which
  // a double cannot hold, and the .895 rounds to ,90 on the written digits.
  EXPECT_EQ(s(FormatFloat("0", QString("9007199254740993"))), "9007199254740993");
  EXPECT_EQ(s(FormatFloat("#,##0.00", QString("12345678901234567.895"))), "12.345.678.901.234.567,90");
  EXPECT_EQ(s(FormatFloat("#,##0.00", QString("-1234.5600"))), "-1.234,56");
}

TEST(FormatFloatExactDecimal, RoundsTheWrittenDigitsHalfAwayFromZero) {
  // Rounding looks only at the written digits: 1.005 goes up with no binary error, and 0.00499...
  // stays 0,00 because its third decimal is 4. -0.0040 rounds to zero and so takes the zero
  // section.
  EXPECT_EQ(s(FormatFloat("0.00", QString("1.005"))), "1,01");
  EXPECT_EQ(s(FormatFloat("0.00", QString("-0.005"))), "-0,01");
  EXPECT_EQ(s(FormatFloat("0.00", QString("0.0049999999999999999999"))), "0,00");
  EXPECT_EQ(s(FormatFloat("0.00;(0.00);'zero'", QString("-0.0040"))), "zero");
}

TEST(FormatFloatExactDecimal, EmptyFormatKeepsAllDigitsAndBadTextGivesNothing) {
  // A null format keeps every written digit. Text that is not one decimal number (letters, two
  // points, empty) gives empty output.
  EXPECT_EQ(s(FormatFloat(QString(), QString("1234567890123456.78"))), "1234567890123456,78");
  EXPECT_EQ(s(FormatFloat("0.00", QString("abc"))), "");
  EXPECT_EQ(s(FormatFloat("0.00", QString("1.2.3"))), "");
  EXPECT_EQ(s(FormatFloat("0.00", QString(""))), "");
}

TEST(DecimalText, TrimsTrailingZerosAndUsesComma) {
  // nDecimalToStr strips leading zeros and trailing fractional zeros, drops the comma when no
  // fraction is left, writes a negative zero as 0 and gives empty text for input it cannot read.
  EXPECT_EQ(s(nDecimalToStr("-1234.5600")), "-1234,56");
  EXPECT_EQ(s(nDecimalToStr("1234.000")), "1234");
  EXPECT_EQ(s(nDecimalToStr("1234")), "1234");
  EXPECT_EQ(s(nDecimalToStr("-0.00")), "0");
  EXPECT_EQ(s(nDecimalToStr("0.50")), "0,5");
  EXPECT_EQ(s(nDecimalToStr("001200.0")), "1200");
  EXPECT_EQ(s(nDecimalToStr("x")), "");
}

// --- Date-time format --------------------------------------------------------

TEST(FormatDateTimeSpecifiers, DateFormatsOfTheFieldsAreCaseInsensitive) {
  // Specifier letters match in either case; one letter writes the field unpadded, two pad to two
  // digits, yy keeps the last two year digits and yyyy pads to four (year 987 gives 0987). nn is
  // minutes.
  EXPECT_EQ(s(FormatDateTime("DD/MM/YYYY", ThursdayAfternoon)), "05/03/2026");
  EXPECT_EQ(s(FormatDateTime("MM/YYYY", ThursdayAfternoon)), "03/2026");
  EXPECT_EQ(s(FormatDateTime("d/m/yy", ThursdayAfternoon)), "5/3/26");
  EXPECT_EQ(s(FormatDateTime("dd/mm/yyyy hh:nn:ss", ThursdayAfternoon)), "05/03/2026 14:07:09");
  EXPECT_EQ(s(FormatDateTime("yyyy", QDate(987, 1, 1))), "0987");
}

TEST(FormatDateTimeSpecifiers, MonthLettersAfterHourMeanMinutes) {
  // m right after an h specifier means minutes, so 14:07 rather than the month.
  EXPECT_EQ(s(FormatDateTime("hh:mm", ThursdayAfternoon)), "14:07");
  EXPECT_EQ(s(FormatDateTime("h:m", ThursdayAfternoon)), "14:7");
  // Once another specifier comes between, m is the month again.
  EXPECT_EQ(s(FormatDateTime("hh:nn mm", ThursdayAfternoon)), "14:07 03");
  EXPECT_EQ(s(FormatDateTime("mm hh", ThursdayAfternoon)), "03 14");
}

TEST(FormatDateTimeSpecifiers, PtBrDayAndMonthNames) {
  // Three letters give the abbreviated Portuguese name, four the full one; dddddd writes the long
  // date: weekday, day "de" month "de" year. 2026-03-07 and 03-08 check Saturday and Sunday.
  EXPECT_EQ(s(FormatDateTime("ddd", ThursdayAfternoon)), "qui");
  EXPECT_EQ(s(FormatDateTime("dddd", ThursdayAfternoon)), "quinta-feira");
  EXPECT_EQ(s(FormatDateTime("mmm", ThursdayAfternoon)), "mar");
  EXPECT_EQ(s(FormatDateTime("mmmm", ThursdayAfternoon)), "março");
  EXPECT_EQ(s(FormatDateTime("dddd", QDate(2026, 3, 7))), "sábado");
  EXPECT_EQ(s(FormatDateTime("ddd", QDate(2026, 3, 8))), "dom");
  EXPECT_EQ(s(FormatDateTime("dddddd", ThursdayAfternoon)), "quinta-feira, 5 de março de 2026");
}

TEST(FormatDateTimeSpecifiers, QuotedTextIsNotInterpreted) {
  // Quoted text is copied verbatim even when it holds specifier letters such as the d and e of
  // "de".
  EXPECT_EQ(s(FormatDateTime("'Data:' dd \"de\" mmmm", ThursdayAfternoon)), "Data: 05 de março");
  EXPECT_EQ(s(FormatDateTime("hh'h'nn", ThursdayAfternoon)), "14h07");
}

TEST(FormatDateTimeSpecifiers, TwelveHourClockWithAmPmInFormatCase) {
  // An am/pm marker switches the hour to a 12-hour clock, so 00:30 and 12:00 both show 12. The
  // marker's own case sets the output case, a/p writes one letter, ampm writes upper case, and
  // without a marker hh stays 24-hour.
  EXPECT_EQ(s(FormatDateTime("h:nn am/pm", ThursdayAfternoon)), "2:07 pm");
  EXPECT_EQ(s(FormatDateTime("hh:nn AM/PM", ThursdayAfternoon)), "02:07 PM");
  EXPECT_EQ(s(FormatDateTime("h:nn am/pm", QDateTime(QDate(2026, 3, 5), QTime(0, 30)))), "12:30 am");
  EXPECT_EQ(s(FormatDateTime("h:nn am/pm", QDateTime(QDate(2026, 3, 5), QTime(12, 0)))), "12:00 pm");
  EXPECT_EQ(s(FormatDateTime("h a/p", ThursdayAfternoon)), "2 p");
  EXPECT_EQ(s(FormatDateTime("h ampm", QDateTime(QDate(2026, 3, 5), QTime(9, 0)))), "9 AM");
  EXPECT_EQ(s(FormatDateTime("hh", ThursdayAfternoon)), "14");
}

TEST(FormatDateTimeSpecifiers, MillisecondsAndTimeShortcuts) {
  // zzz pads milliseconds to three digits and z does not; t is hours and minutes, tt adds seconds.
  EXPECT_EQ(s(FormatDateTime("ss.zzz", ThursdayAfternoon)), "09.045");
  EXPECT_EQ(s(FormatDateTime("z", ThursdayAfternoon)), "45");
  EXPECT_EQ(s(FormatDateTime("t", ThursdayAfternoon)), "14:07");
  EXPECT_EQ(s(FormatDateTime("tt", ThursdayAfternoon)), "14:07:09");
}

TEST(FormatDateTimeDefault, ShortDateAndLongTimeWithoutTimeAtMidnight) {
  const QDateTime midnight(QDate(2026, 3, 5), QTime(0, 0));
  // c and an empty format write the short date plus the time with seconds, leaving the time out
  // only when it is exactly midnight; one millisecond past keeps 00:00:00. An invalid moment gives
  // empty text.
  EXPECT_EQ(s(FormatDateTime("c", midnight)), "05/03/2026");
  EXPECT_EQ(s(FormatDateTime("", midnight)), "05/03/2026");
  EXPECT_EQ(s(FormatDateTime("", ThursdayAfternoon)), "05/03/2026 14:07:09");
  EXPECT_EQ(s(FormatDateTime("", QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0, 1)))), "05/03/2026 00:00:00");
  EXPECT_EQ(s(FormatDateTime("", QDateTime())), "");
}

// A run of one character is read once, whatever its length: a format of a
// hundred thousand characters (a copied cell, a generated report mask)
// takes milliseconds, as a short one does. The bound is loose on purpose:
// reading the run again at each of its characters took over ten seconds.
namespace {

// Runs the action once and returns the wall-clock milliseconds the whole call took.
qint64 Milissegundos(const std::function<void()> &acao) {
  QElapsedTimer relogio;
  relogio.start();
  acao();
  return relogio.elapsed();
}

}  // namespace

TEST(FormatLongRuns, ADateTimeFormatRepeatingOneCharacterIsReadOnce) {
  constexpr int kTamanho = 100000;
  struct Caso {
    QString Formato;
    QString Esperado;
  };
  // Each case repeats a character or a pair 100000 times. Digits, x, '/' and ':' come out as
  // written; a long run of d reads like dddddd, and a long run of h writes the hour once.
  const Caso casos[] = {
      {QString(kTamanho, u'0'), QString(kTamanho, u'0')},
      {QString(kTamanho, u'x'), QString(kTamanho, u'x')},
      {QStringLiteral("xX").repeated(kTamanho / 2), QStringLiteral("xX").repeated(kTamanho / 2)},
      {QString(kTamanho, u'/'), QString(kTamanho, u'/')},
      {QString(kTamanho, u':'), QString(kTamanho, u':')},
      {QString(kTamanho, u'a'), QString(kTamanho, u'a')},
      {QStringLiteral("aA").repeated(kTamanho / 2), QStringLiteral("aA").repeated(kTamanho / 2)},
      // Only the run's last letter can begin the half of the day.
      {QString(kTamanho, u'a') + QStringLiteral("m/pm"), QString(kTamanho - 1, u'a') + QStringLiteral("pm")},
      {QString(kTamanho, u'd'), QStringLiteral("quinta-feira, 5 de março de 2026")},
      {QString(kTamanho, u'h'), QStringLiteral("14")},
  };
  for (const Caso &caso : casos) {
    // Only the first eight characters go into the trace, so a failing case is named without
    // printing the whole mask.
    SCOPED_TRACE(s(caso.Formato.left(8)));
    QString resultado;
    const qint64 ms = Milissegundos([&] { resultado = FormatDateTime(caso.Formato, ThursdayAfternoon); });
    EXPECT_EQ(resultado, caso.Esperado);
    // The limit covers the whole FormatDateTime call for each case.
    EXPECT_LT(ms, 2000);
  }
  // Short runs read as before.
  EXPECT_EQ(s(FormatDateTime("aam/pm xx//::", ThursdayAfternoon)), "apm xx//::");
  EXPECT_EQ(s(FormatDateTime("h:nn aa/p", ThursdayAfternoon)), "2:07 ap");
}

TEST(FormatLongRuns, ANumberFormatOfAHundredThousandCharactersTakesMilliseconds) {
  constexpr int kTamanho = 100000;
  struct Caso {
    QString Formato;
    QString Esperado;
  };
  // A run of '0' pads 5 to 100000 digits, a run of '#' writes just 5, a run of x is returned as
  // text, 100000 decimal zeros follow "5,", all-';' masks give empty text, and the exponent 0 is
  // padded to 100000 digits.
  const Caso casos[] = {
      {QString(kTamanho, u'0'), QString(kTamanho - 1, u'0') + u'5'},
      {QString(kTamanho, u'#'), QStringLiteral("5")},
      {QString(kTamanho, u'x'), QString(kTamanho, u'x')},
      {QStringLiteral("0.") + QString(kTamanho, u'0'), QStringLiteral("5,") + QString(kTamanho, u'0')},
      {QString(kTamanho, u';'), QStringLiteral("")},
      {QStringLiteral("0E+") + QString(kTamanho, u'0'), QStringLiteral("5E+") + QString(kTamanho, u'0')},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(s(caso.Formato.left(8)));
    QString resultado;
    const qint64 ms = Milissegundos([&] { resultado = FormatFloat(caso.Formato, 5.0); });
    EXPECT_EQ(resultado, caso.Esperado);
    EXPECT_LT(ms, 2000);
  }
}

TEST(DateTexts, DateTimeToStrLeavesOutMidnight) {
  // DateTimeToStr writes the time, with seconds, only when it is not midnight; DateToStr of an
  // invalid date is empty.
  EXPECT_EQ(s(DateTimeToStr(QDateTime(QDate(2026, 1, 31), QTime(0, 0)))), "31/01/2026");
  EXPECT_EQ(s(DateTimeToStr(QDateTime(QDate(2026, 1, 31), QTime(8, 5, 3)))), "31/01/2026 08:05:03");
  EXPECT_EQ(s(DateToStr(QDate(2026, 1, 2))), "02/01/2026");
  EXPECT_EQ(s(DateToStr(QDate())), "");
}

// --- Reading typed texts -------------------------------------------------------

TEST(ParseDate, AcceptsShortAndLongForms) {
  QDate d;
  // Day and month may have one or two digits and outer spaces are trimmed. Two-digit years pivot:
  // 26 and 49 land in the 2000s, 50 in the 1900s.
  ASSERT_TRUE(TryStrToDate("05/03/2026", d));
  EXPECT_EQ(d, QDate(2026, 3, 5));
  ASSERT_TRUE(TryStrToDate(" 5/3/2026 ", d));
  EXPECT_EQ(d, QDate(2026, 3, 5));
  ASSERT_TRUE(TryStrToDate("05/03/26", d));
  EXPECT_EQ(d, QDate(2026, 3, 5));
  ASSERT_TRUE(TryStrToDate("05/03/49", d));
  EXPECT_EQ(d.year(), 2049);
  ASSERT_TRUE(TryStrToDate("05/03/50", d));
  EXPECT_EQ(d.year(), 1950);
  ASSERT_TRUE(TryStrToDate("29/02/2024", d));
}

TEST(ParseDate, RefusesDaysThatDoNotExistAndMalformedTexts) {
  // Starting from a known date lets the last check catch any write made by a failing parse.
  QDate d(2000, 1, 1);
  // Refused: days missing from the calendar, month 13, separators other than '/', trailing text, a
  // year of three digits or none, and a day of three digits.
  for (const char *bad : {"31/02/2026", "29/02/2025", "00/01/2026", "01/13/2026", "05-03-2026", "05/03/2026x",
                          "05/03/202", "05/03", "", "a/b/cccc", "005/03/2026"})
    EXPECT_FALSE(TryStrToDate(bad, d)) << bad;
  EXPECT_EQ(d, QDate(2000, 1, 1));  // untouched on failure
}

TEST(ParseDateTime, ReadsOptionalTimeAndRoundTripsDateTimeToStr) {
  QDateTime dt;
  // The time is optional and may follow several spaces; the hour may have one digit and seconds
  // may be left out. The round trip drops the 45 ms because DateTimeToStr writes none.
  ASSERT_TRUE(TryStrToDateTime("05/03/2026 14:07", dt));
  EXPECT_EQ(dt, QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
  ASSERT_TRUE(TryStrToDateTime("05/03/2026  8:07:09", dt));
  EXPECT_EQ(dt, QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9)));
  ASSERT_TRUE(TryStrToDateTime("05/03/2026", dt));
  EXPECT_EQ(dt, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  for (const QDateTime &v : {ThursdayAfternoon.addMSecs(-45), QDateTime(QDate(2026, 3, 5), QTime(0, 0))}) {
    ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(v), dt));
    EXPECT_EQ(dt, v);
  }
}

TEST(ParseDateTime, RefusesImpossibleTimes) {
  QDateTime dt;
  // Minutes need two digits, an hour alone is not a time, and values past 23, 59 or 59 are
  // refused, as is trailing text.
  for (const char *bad : {"05/03/2026 24:00", "05/03/2026 12:60", "05/03/2026 12:7", "05/03/2026 12",
                          "05/03/2026 12:00:61", "31/02/2026 10:00", "05/03/2026 10:00 x"})
    EXPECT_FALSE(TryStrToDateTime(bad, dt)) << bad;
}

TEST(ParseMesAno, ReadsCompetenceAsFirstDayAndRefusesBadMonths) {
  QDate d;
  // Month-year text gives the first day of that month; a two-digit year such as 99 lands in the
  // 1900s.
  ASSERT_TRUE(TryStrToMesAno("03/2026", d));
  EXPECT_EQ(d, QDate(2026, 3, 1));
  ASSERT_TRUE(TryStrToMesAno("3/2026", d));
  EXPECT_EQ(d, QDate(2026, 3, 1));
  ASSERT_TRUE(TryStrToMesAno("12/99", d));
  EXPECT_EQ(d, QDate(1999, 12, 1));
  for (const char *bad : {"13/2026", "00/2026", "03/202", "032026", "03/2026/1", ""})
    EXPECT_FALSE(TryStrToMesAno(bad, d)) << bad;
}

TEST(ParseFloat, ReadsPtBrGroupingAndUnambiguousPoint) {
  double v = 0;
  // ',' is the decimal separator and '.' groups thousands; "1234.56" is read as a decimal point
  // because the point is not followed by exactly three digits. A leading comma and an exponent
  // after a comma mantissa are accepted.
  ASSERT_TRUE(TryStrToFloat("1.234,56", v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  ASSERT_TRUE(TryStrToFloat("1234,56", v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  ASSERT_TRUE(TryStrToFloat("1234.56", v));
  EXPECT_DOUBLE_EQ(v, 1234.56);
  ASSERT_TRUE(TryStrToFloat("-1.234.567,5", v));
  EXPECT_DOUBLE_EQ(v, -1234567.5);
  ASSERT_TRUE(TryStrToFloat(" 12 ", v));
  EXPECT_DOUBLE_EQ(v, 12);
  ASSERT_TRUE(TryStrToFloat(",5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  ASSERT_TRUE(TryStrToFloat("1,5E3", v));
  EXPECT_DOUBLE_EQ(v, 1500);
}

TEST(ParseFloat, PointBeforeThreeDigitsIsThousandsAsPtBrUsersMeanIt) {
  double v = 0;
  // A point followed by exactly three digits is a thousands separator, so "1.234" is 1234.
  ASSERT_TRUE(TryStrToFloat("1.234", v));
  EXPECT_DOUBLE_EQ(v, 1234);
  ASSERT_TRUE(TryStrToFloat("1.234.567", v));
  EXPECT_DOUBLE_EQ(v, 1234567);
  ASSERT_TRUE(TryStrToFloat("0.500", v));  // a group cannot start with 0
  EXPECT_DOUBLE_EQ(v, 0.5);
  ASSERT_TRUE(TryStrToFloat("1234.567", v));  // a group has at most three digits
  EXPECT_DOUBLE_EQ(v, 1234.567);
}

TEST(ParseFloat, RefusesAmbiguousOrForeignTexts) {
  double v = 7;
  // Refused: several commas, grouping after a comma or in uneven groups, the comma-grouped
  // point-decimal style, space grouping, trailing letters, a lone sign or comma, an unfinished
  // exponent and a currency prefix. The output keeps 7.
  for (const char *bad : {"", "abc", "1,2,3", "12.34,5", "1.23.4", "1,234.56", "1 234", "12a", "-", ",", "1e", "R$ 5"})
    EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
  EXPECT_EQ(v, 7);
}

TEST(ParseDecimal, GivesExactCanonicalText) {
  QString d;
  // TryStrToDecimal reads the same pt-BR text but returns a canonical decimal with '.', no
  // grouping, no trailing zeros and no sign on zero, keeping every digit.
  ASSERT_TRUE(TryStrToDecimal("1.234,50", d));
  EXPECT_EQ(s(d), "1234.5");
  ASSERT_TRUE(TryStrToDecimal("-0,00", d));
  EXPECT_EQ(s(d), "0");
  ASSERT_TRUE(TryStrToDecimal("90.071.992.547.409,93", d));
  EXPECT_EQ(s(d), "90071992547409.93");
  EXPECT_FALSE(TryStrToDecimal("1,2,3", d));
}

// --- Month arithmetic --------------------------------------------------------

TEST(MonthHelpers, MonthsBetweenCountsBothEndsAcrossYears) {
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 1, 1), QDate(2026, 3, 1)), 3);
  // Only year and month count: 2025-11 to 2026-02 is (2026*12+2) - (2025*12+11) + 1 = 4. An end
  // month before the start, or an invalid date, gives 0.
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2025, 11, 1), QDate(2026, 2, 1)), 4);
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 3, 1), QDate(2026, 3, 1)), 1);
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 1, 31), QDate(2026, 2, 1)), 2);  // days play no part
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 3, 20), QDate(2026, 3, 2)), 1);
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 3, 1), QDate(2025, 12, 1)), 0);
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2020, 1, 1), QDate(2026, 12, 1)), 84);
  EXPECT_EQ(MonthsBetweenInclusive(QDate(), QDate(2026, 12, 1)), 0);
}

TEST(MonthHelpers, IncMonthClampsDayToMonthEnd) {
  // A day past the end of the target month is cut to its last day: Jan 31 plus one month is Feb
  // 28, or Feb 29 in the leap year 2024. Negative counts and counts above twelve cross years.
  EXPECT_EQ(IncMonth(QDate(2026, 1, 31), 1), QDate(2026, 2, 28));
  EXPECT_EQ(IncMonth(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(QDate(2026, 1, 15), -1), QDate(2025, 12, 15));
  EXPECT_EQ(IncMonth(QDate(2025, 11, 1), 14), QDate(2027, 1, 1));
}

TEST(MonthHelpers, StartAndEndOfTheMonth) {
  EXPECT_EQ(StartOfTheMonth(QDate(2026, 3, 17)), QDate(2026, 3, 1));
  EXPECT_EQ(EndOfTheMonth(QDate(2024, 2, 10)), QDate(2024, 2, 29));
  EXPECT_EQ(EndOfTheMonth(QDate(2026, 12, 1)), QDate(2026, 12, 31));
  // An invalid date gives an invalid month end.
  EXPECT_FALSE(EndOfTheMonth(QDate()).isValid());
}

// --- Day counts of the spreadsheet ------------------------------------------------

TEST(DayCount, WholeDaysFromDayZeroAndFractionAsTimeOfDay) {
  // Day 0 is 1899-12-30; the whole part counts days and the fraction gives the time, so 2.75 is
  // two days later at 18:00. For -1.25 the day is -1 (12-29) and .25 still means 06:00.
  EXPECT_EQ(FloatToDateTime(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  EXPECT_EQ(FloatToDateTime(2.75), QDateTime(QDate(1900, 1, 1), QTime(18, 0)));
  EXPECT_EQ(FloatToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_EQ(FloatToDateTime(46086), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  // A fraction a hair below a whole day is the next midnight, not 23:59:59.999...
  EXPECT_EQ(FloatToDateTime(46086 - 1e-10), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  // A value 1e-10 above -2 lands on day -2 at midnight, so values this close to a whole day count
  // as that whole day. NaN gives an invalid moment.
  EXPECT_EQ(FloatToDateTime(-2 + 1e-10), QDateTime(QDate(1899, 12, 28), QTime(0, 0)));
  EXPECT_FALSE(FloatToDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(DayCount, DateTimeToFloatIsTheInverse) {
  // The inverse must give back each value to the millisecond, including one before day zero and
  // the last millisecond of a day.
  for (const QDateTime &v : {ThursdayAfternoon, QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
                             QDateTime(QDate(1850, 7, 1), QTime(23, 59, 59, 999))})
    EXPECT_EQ(FloatToDateTime(DateTimeToFloat(v)), v) << s(v.toString(Qt::ISODateWithMs));
}
