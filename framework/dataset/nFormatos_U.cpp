/*
 * Formats numbers and dates as text in a fixed pt-BR layout and reads typed texts back. A double
 * is first turned into an exact decimal digit string (TDecimal) at 15 significant digits, so
 * rounding and layout never go through binary arithmetic. That value is then written in the
 * general form, or by a format string: splitSections cuts it into positive;negative;zero sections,
 * parseSection turns the chosen one into tokens, and renderSection lays out the digits. Date
 * formats are read run by run of letters, with composite specifiers expanded recursively. Typed
 * numbers, dates and times are checked strictly, and date-times map to a day count from DayZero
 * with the time as the fraction.
 */
#include "nFormatos_U.h"

#include "nException_U.h"

#include <QList>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// pt-BR locale, fixed: the texts the office reads never depend on the machine.
constexpr QChar DecimalSeparator = u',';
constexpr QChar ThousandSeparator = u'.';
// In these formats "mm" is the month and "nn" the minute; formatDateTimeParts reads them, not Qt's
// own formatter.
const QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
const QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
const QString ShortTimeFormat = QStringLiteral("hh:nn");
const QString LongTimeFormat = QStringLiteral("hh:nn:ss");
const QString TimeAMString = QStringLiteral("AM");
const QString TimePMString = QStringLiteral("PM");

// The digits every double is read at before it is formatted.
constexpr int DoublePrecision = 15;

// A double with more integer digits than this is shown in the general form,
// whatever the format.
constexpr int MaxFixedIntegerDigits = 18;

// ---------------------------------------------------------------------------
// Exact decimal arithmetic on digit strings, enough for formatting.

// |value| = 0.digits x 10^point. Normalised: digits has no leading or trailing
// zeros; zero is the empty digit string, never negative.
struct TDecimal {
  bool negative = false;
  QByteArray digits;
  // The point counts the places before the decimal point: 12.5 is digits "125", point 2; 0.005 is
  // digits "5", point -2.
  int point = 0;

  bool isZero() const { return digits.isEmpty(); }

  void normalize() {
    // Each leading zero dropped moves the point down one place: "0012" at point 4 becomes "12" at
    // point 2, both 12. Trailing zeros are dropped without moving it.
    int lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.remove(0, lead);
    point -= lead;
    int end = digits.size();
    while (end > 0 && digits[end - 1] == '0') --end;
    digits.truncate(end);
    // Zero resets point and sign, so every zero has one form and never prints as negative.
    if (digits.isEmpty()) {
      point = 0;
      negative = false;
    }
  }

  // Keeps the first keep digits, rounding half away from zero on the first
  // dropped one. keep may be zero or negative (everything dropped).
  void roundAtDigit(int keep) {
    if (keep >= digits.size()) return;
    if (keep < 0) {
      digits.clear();
      normalize();
      return;
    }
    // keep 0 may still round up: 0.6 (digits "6", point 0) to 0 decimals gives keep 0, rounds up
    // to "1" at point 1, that is 1.
    const bool up = digits[keep] >= '5';
    digits.truncate(keep);
    if (up) {
      int i = digits.size() - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i < 0) {
        digits.prepend('1');
        ++point;
      } else {
        digits[i] = char(digits[i] + 1);
      }
    }
    normalize();
  }

  // point + decimals is the number of digits before the cut: 123.45 (point 3) to 1 decimal keeps 4
  // digits, "1235", which is 123.5.
  void roundToDecimals(int decimals) { roundAtDigit(point + decimals); }
  void roundToSignificant(int significant) { roundAtDigit(significant); }

  // The integer part's digits, no leading zeros ("" below 1).
  QString integerDigits() const {
    QString out;
    // Places past the stored digits are zeros: "12" at point 4 gives "1200".
    for (int i = 0; i < point; ++i) out += i < digits.size() ? QChar(digits[i]) : u'0';
    return out;
  }

  // The first count digits after the decimal point, zero-filled.
  QString fractionDigits(int count) const {
    QString out;
    for (int j = 0; j < count; ++j) {
      const int i = point + j;
      // Places before the first digit are zeros too: 0.005 (point -2) with count 3 gives "005".
      out += (i >= 0 && i < digits.size()) ? QChar(digits[i]) : u'0';
    }
    return out;
  }

  // All fraction digits, without trailing zeros.
  QString allFractionDigits() const {
    return fractionDigits(qMax(0, int(digits.size()) - point));
  }
};

// Reads [+-]digits[(.|,)digits][(e|E)[+-]digits] with at least one mantissa
// digit. Exponents are bounded so that a hostile text cannot make huge strings.
std::optional<TDecimal> parseDecimal(const QString &text) {
  const QString s = text.trimmed();
  int i = 0;
  const int n = s.size();
  TDecimal d;
  // A sign is read only at the start; the result's sign is cleared again by normalize when the
  // value is zero.
  if (i < n && (s[i] == u'+' || s[i] == u'-')) d.negative = s[i++] == u'-';
  int mantissaDigits = 0;
  int intDigits = 0;
  bool inFraction = false;
  for (; i < n; ++i) {
    const QChar c = s[i];
    // isDigit also accepts digits of other scripts, so only ASCII ones are taken.
    if (c.isDigit() && c.unicode() < 128) {
      d.digits += char(c.unicode());
      ++mantissaDigits;
      if (!inFraction) ++intDigits;
    } else if ((c == u'.' || c == u',') && !inFraction) {
      inFraction = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  int exponent = 0;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) expNegative = s[i++] == u'-';
    int expDigits = 0;
    for (; i < n && s[i].isDigit() && s[i].unicode() < 128; ++i) {
      exponent = exponent * 10 + (s[i].unicode() - '0');
      // Four exponent digits at most keep the point within about ±9999 places.
      if (++expDigits > 4) return std::nullopt;
    }
    if (expDigits == 0) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  // Any trailing character, such as a second sign or a letter, rejects the whole text.
  if (i != n) return std::nullopt;
  // "12,5e3" gives digits "125", 2 integer digits and exponent 3, so point 5: 0.125 × 10^5 =
  // 12500.
  d.point = intDigits + exponent;
  d.normalize();
  return d;
}

TDecimal decimalFromDouble(double value) {
  // 'e' with precision-1 decimals gives exactly DoublePrecision significant
  // digits, correctly rounded from the binary value.
  return *parseDecimal(QString::number(value, 'e', DoublePrecision - 1));
}

// Fixed notation, comma, no grouping, no trailing zeros.
QString plainText(const TDecimal &d) {
  if (d.isZero()) return QStringLiteral("0");
  QString out = d.negative ? QStringLiteral("-") : QString();
  const QString intPart = d.integerDigits();
  // Values below 1 get a leading zero: 0.5 gives "0,5".
  out += intPart.isEmpty() ? QStringLiteral("0") : intPart;
  const QString frac = d.allFractionDigits();
  if (!frac.isEmpty()) out += DecimalSeparator + frac;
  return out;
}

// The general form at DoublePrecision digits: fixed while it fits, else
// scientific with an unsigned, unpadded exponent.
QString generalText(TDecimal d) {
  d.roundToSignificant(DoublePrecision);
  if (d.isZero()) return QStringLiteral("0");
  // Scientific is used past 15 integer digits or below 0.0001: 0.0001 (point -3) stays "0,0001",
  // 0.00001 (point -4) becomes "1E-5", and 10^20 becomes "1E20".
  if (d.point > DoublePrecision || d.point < -3) {
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QChar(d.digits[0]);
    if (d.digits.size() > 1) out += DecimalSeparator + QString::fromLatin1(d.digits.mid(1));
    return out + u'E' + QString::number(d.point - 1);
  }
  return plainText(d);
}

// ---------------------------------------------------------------------------
// Number format sections.

enum class TNumTokenKind { Literal, IntDigit, Point, FracDigit, Exponent };

struct TNumToken {
  TNumTokenKind kind;
  QString text;        // Literal: the text; Exponent: the letter as written
  QChar digit;         // IntDigit/FracDigit: '0' or '#'
  bool expAlwaysSign = false;
  int expMinDigits = 0;
};

struct TNumSection {
  QList<TNumToken> tokens;
  bool thousands = false;
  bool hasExponent = false;
  int intPlaceholders = 0;
  int minIntDigits = 0;   // placeholders from the first integer '0' on
  int fracPlaceholders = 0;
  int minFracDigits = 0;  // up to the last fraction '0'
};

QStringList splitSections(const QString &format) {
  QStringList sections;
  QString current;
  QChar quote;
  for (const QChar c : format) {
    // Inside quotes ';' does not split; quote characters stay in the section text so parseSection
    // still sees them.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

TNumSection parseSection(const QString &s) {
  TNumSection sec;
  bool seenPoint = false;
  bool seenPlaceholder = false;
  const int n = s.size();
  int i = 0;
  // Adjacent literals merge into one token, so a run of plain characters renders as a single piece
  // of text.
  auto addLiteral = [&](const QString &text) {
    if (!sec.tokens.isEmpty() && sec.tokens.last().kind == TNumTokenKind::Literal)
      sec.tokens.last().text += text;
    else
      sec.tokens.append({TNumTokenKind::Literal, text, QChar()});
  };
  while (i < n) {
    const QChar c = s[i];
    if (c == u'"' || c == u'\'') {
      int close = s.indexOf(c, i + 1);
      // An unclosed quote runs to the end of the section.
      if (close < 0) close = n;
      addLiteral(s.mid(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    // Once an exponent is read, digits and points that follow are kept as text.
    if (sec.hasExponent) {
      // Everything after the exponent is decoration.
      addLiteral(QString(c));
    } else if (c == u'0' || c == u'#') {
      seenPlaceholder = true;
      sec.tokens.append({seenPoint ? TNumTokenKind::FracDigit : TNumTokenKind::IntDigit, QString(), c});
    } else if (c == u'.') {
      // Only the first point places the separator; later ones show nothing.
      if (!seenPoint) sec.tokens.append({TNumTokenKind::Point, QString(), QChar()});
      seenPoint = true;
    } else if (c == u',') {
      // A ',' anywhere in the section only switches grouping on; it never shows where it is
      // written.
      sec.thousands = true;
    } else if ((c == u'E' || c == u'e') && seenPlaceholder && i + 1 < n &&
               (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      TNumToken tok{TNumTokenKind::Exponent, QString(c), QChar()};
      tok.expAlwaysSign = s[i + 1] == u'+';
      i += 2;
      // The zeros after the sign set the exponent's minimum width: "0.00E+00" gives width 2 with
      // the sign always shown.
      while (i < n && s[i] == u'0') {
        ++tok.expMinDigits;
        ++i;
      }
      sec.tokens.append(tok);
      sec.hasExponent = true;
      continue;
    } else {
      addLiteral(QString(c));
    }
    ++i;
  }

  int intIndex = 0;
  int fracIndex = 0;
  int firstIntZero = -1;
  for (const TNumToken &t : sec.tokens) {
    if (t.kind == TNumTokenKind::IntDigit) {
      if (t.digit == u'0' && firstIntZero < 0) firstIntZero = intIndex;
      ++intIndex;
    } else if (t.kind == TNumTokenKind::FracDigit) {
      ++fracIndex;
      if (t.digit == u'0') sec.minFracDigits = fracIndex;
    }
  }
  sec.intPlaceholders = intIndex;
  sec.fracPlaceholders = fracIndex;
  // For "#,##0.0#" the integer placeholders are #,#,#,0, with the first '0' at index 3 of 4, so at
  // least 1 integer digit; the fraction 0,# gives 2 places with at least 1.
  sec.minIntDigits = firstIntZero < 0 ? 0 : intIndex - firstIntZero;
  return sec;
}

// Rounds |value| as the section shows it; gives the exponent to write when the
// section is scientific.
TDecimal roundForSection(TDecimal d, const TNumSection &sec, int &exponent) {
  // The sign is left to the caller, which either writes a minus or picks the negative section.
  d.negative = false;
  exponent = 0;
  if (!sec.hasExponent) {
    d.roundToDecimals(sec.fracPlaceholders);
    return d;
  }
  // A scientific section keeps integer plus fraction placeholders as significant digits: 12345
  // with "0.00E+00" rounds to "123" at point 5, then the point is set to 1 and the exponent is 4,
  // giving "1,23E+04".
  const int intDigits = qMax(1, sec.intPlaceholders);
  d.roundToSignificant(intDigits + sec.fracPlaceholders);
  if (!d.isZero()) {
    exponent = d.point - intDigits;
    d.point = intDigits;
  }
  return d;
}

QString renderSection(const TNumSection &sec, const TDecimal &d, int exponent, bool minus) {
  QString out = minus ? QStringLiteral("-") : QString();
  QString intDigits = d.integerDigits();
  if (intDigits.size() < sec.minIntDigits)
    intDigits = QString(sec.minIntDigits - intDigits.size(), u'0') + intDigits;
  QString fracDigits = d.fractionDigits(sec.fracPlaceholders);
  while (fracDigits.size() > sec.minFracDigits && fracDigits.endsWith(u'0')) fracDigits.chop(1);

  const int n = intDigits.size();
  auto emitInt = [&](int idx) {
    out += intDigits[idx];
    const int rest = n - idx - 1;
    // A separator follows a digit when the digits after it are a non-zero multiple of three: in
    // "1234567" it comes after the 1 (6 left) and after the 4 (3 left).
    if (sec.thousands && rest > 0 && rest % 3 == 0) out += ThousandSeparator;
  };
  // Integer digits beyond the placeholders all come out at the first place a
  // digit can go, so no digit of the value is ever lost.
  bool leadingDone = false;
  auto emitLeading = [&] {
    if (leadingDone) return;
    leadingDone = true;
    // With "0" and 1234 the extra digits 1, 2, 3 come out here and the single placeholder then
    // shows the 4.
    for (int k = 0; k < n - sec.intPlaceholders; ++k) emitInt(k);
  };
  int intIndex = 0;
  int fracIndex = 0;
  for (const TNumToken &t : sec.tokens) {
    switch (t.kind) {
      case TNumTokenKind::Literal:
        out += t.text;
        break;
      case TNumTokenKind::IntDigit: {
        emitLeading();
        const int idx = n - sec.intPlaceholders + intIndex++;
        // A negative idx is a placeholder with no digit to show; '0' places were already covered
        // by the zero padding.
        if (idx >= 0) emitInt(idx);
        break;
      }
      case TNumTokenKind::Point:
        emitLeading();
        // The separator appears only when some fraction digit remains: 3 with "0.##" gives "3",
        // not "3,".
        if (!fracDigits.isEmpty()) out += DecimalSeparator;
        break;
      case TNumTokenKind::FracDigit:
        emitLeading();
        if (fracIndex < fracDigits.size()) out += fracDigits[fracIndex];
        ++fracIndex;
        break;
      case TNumTokenKind::Exponent: {
        emitLeading();
        out += t.text;
        if (exponent < 0)
          out += u'-';
        else if (t.expAlwaysSign)
          out += u'+';
        out += QString::number(std::abs(exponent)).rightJustified(t.expMinDigits, u'0');
        break;
      }
    }
  }
  return out;
}

QString formatDecimal(const QString &format, const TDecimal &value) {
  const QStringList sections = splitSections(format);
  // An empty section counts as absent, so "0.00;;" uses the first section for zero and for
  // negatives.
  auto usable = [&](int index) { return index < sections.size() && !sections[index].isEmpty(); };

  int index = 0;
  bool minus = false;
  if (value.isZero()) {
    index = usable(2) ? 2 : 0;
  } else if (value.negative) {
    // A negative section is written without a minus sign of its own; the minus is added only when
    // the first section stands in for it.
    if (usable(1))
      index = 1;
    else
      minus = true;
  }
  TNumSection sec = parseSection(sections.value(index));
  int exponent = 0;
  TDecimal shown = roundForSection(value, sec, exponent);
  // -0.004 with "0.00" rounds to zero and is redone as zero, so it shows "0,00" rather than
  // "-0,00".
  if (shown.isZero() && !value.isZero()) {
    // What reads as zero is formatted as zero: no "-0,00".
    minus = false;
    index = usable(2) ? 2 : 0;
    sec = parseSection(sections.value(index));
    shown = roundForSection(TDecimal(), sec, exponent);
  }
  return renderSection(sec, shown, exponent, minus);
}

// ---------------------------------------------------------------------------
// Date-time formats.

const char16_t *const ShortDayNames[] = {u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb", u"dom"};
const char16_t *const LongDayNames[] = {u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira",
                                        u"sexta-feira",   u"sábado",      u"domingo"};
const char16_t *const ShortMonthNames[] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                           u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const char16_t *const LongMonthNames[] = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                          u"maio",    u"junho",     u"julho",    u"agosto",
                                          u"setembro", u"outubro",  u"novembro", u"dezembro"};

bool startsWithNoCase(const QString &s, int at, QLatin1String what) {
  return QStringView(s).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Whether the format asks for the twelve-hour clock anywhere outside quotes.
bool usesTwelveHourClock(const QString &format) {
  QChar quote;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (startsWithNoCase(format, i, QLatin1String("am/pm")) ||
               startsWithNoCase(format, i, QLatin1String("a/p")) ||
               startsWithNoCase(format, i, QLatin1String("ampm"))) {
      return true;
    }
  }
  return false;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

bool isMidnight(const QTime &t) { return t.msecsSinceStartOfDay() == 0; }

QString formatDateTimeParts(const QString &format, const QDate &date, const QTime &time) {
  const bool twelveHour = usesTwelveHourClock(format);
  const int n = format.size();
  QString out;
  // Text between h and m keeps afterHour set, so in "hh:mm" the ':' passes it on and mm is read as
  // minutes.
  bool afterHour = false;  // the last specifier was h or hh: m and mm are minutes
  int i = 0;
  while (i < n) {
    const QChar c = format[i];
    if (c == u'"' || c == u'\'') {
      int close = format.indexOf(c, i + 1);
      if (close < 0) close = n;
      out += format.mid(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    const QChar lower = c.toLower();
    int count = 1;
    while (i + count < n && format[i + count].toLower() == lower) ++count;
    bool hour = false;
    switch (lower.unicode()) {
      case u'c':
        out += formatDateTimeParts(ShortDateFormat, date, time);
        // A run of c is written once: the short date, then the long time unless the time is
        // exactly midnight.
        if (!isMidnight(time)) out += u' ' + formatDateTimeParts(LongTimeFormat, date, time);
        break;
      case u'd':
        // Counts 1 to 4 give day number, padded day, short and long weekday name; 5 is the short
        // date and 6 or more the long date.
        if (count == 1)
          out += QString::number(date.day());
        else if (count == 2)
          out += twoDigits(date.day());
        else if (count == 3)
          out += ShortDayName(date.dayOfWeek());
        else if (count == 4)
          out += LongDayName(date.dayOfWeek());
        else if (count == 5)
          out += formatDateTimeParts(ShortDateFormat, date, time);
        else
          out += formatDateTimeParts(LongDateFormat, date, time);
        break;
      case u'm':
        // Only m or mm right after an hour are minutes; three or more m are always month names.
        if (afterHour && count <= 2)
          out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        else if (count == 1)
          out += QString::number(date.month());
        else if (count == 2)
          out += twoDigits(date.month());
        else if (count == 3)
          out += ShortMonthName(date.month());
        else
          out += LongMonthName(date.month());
        break;
      case u'y':
        // "yy" gives the last two year digits; three or more give at least four digits.
        if (count <= 2)
          out += twoDigits(date.year() % 100);
        else
          out += QString::number(date.year()).rightJustified(4, u'0');
        break;
      case u'h': {
        int h = time.hour();
        if (twelveHour) {
          // On the twelve-hour clock 0 becomes 12 and 13 becomes 1.
          h %= 12;
          if (h == 0) h = 12;
        }
        out += count == 1 ? QString::number(h) : twoDigits(h);
        hour = true;
        break;
      }
      case u'n':
        out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        break;
      case u's':
        out += count == 1 ? QString::number(time.second()) : twoDigits(time.second());
        break;
      case u'z':
        out += count < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
        break;
      case u't':
        out += formatDateTimeParts(count == 1 ? ShortTimeFormat : LongTimeFormat, date, time);
        break;
      case u'a': {
        const bool pm = time.hour() >= 12;
        if (startsWithNoCase(format, i, QLatin1String("am/pm"))) {
          // Written in the letter case the format uses for that half.
          out += format.mid(pm ? i + 3 : i, 2);
          count = 5;
        } else if (startsWithNoCase(format, i, QLatin1String("a/p"))) {
          out += format[pm ? i + 2 : i];
          count = 3;
        } else if (startsWithNoCase(format, i, QLatin1String("ampm"))) {
          out += pm ? TimePMString : TimeAMString;
          count = 4;
        } else {
          // Plain letters, all but the run's last: only that one can begin
          // "am/pm", "a/p" or "ampm".
          if (count > 1) --count;
          out += QStringView(format).mid(i, count);
          // A plain letter is text, so it passes afterHour on unchanged, like the default case.
          hour = afterHour;  // a plain letter is text, not a specifier
        }
        break;
      }
      default:
        // Text ('/' and ':' included), the whole run at once, as written.
        out += QStringView(format).mid(i, count);
        hour = afterHour;
        break;
    }
    afterHour = hour;
    i += count;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Reading typed texts.

// Only ASCII digits, length within [minLen, maxLen].
bool readNumber(QStringView s, int minLen, int maxLen, int &out) {
  // Empty text fails unless minLen is 0; only ASCII digits count, so signs and spaces fail.
  if (s.size() < minLen || s.size() > maxLen) return false;
  int v = 0;
  for (const QChar c : s) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c.unicode() - '0');
  }
  out = v;
  return true;
}

bool readYear(QStringView s, int &year) {
  if (s.size() == 2) {
    if (!readNumber(s, 2, 2, year)) return false;
    // Two-digit years pivot at 50: "49" is 2049, "50" is 1950.
    year += year < 50 ? 2000 : 1900;
    return true;
  }
  // A four-digit year of 0000 is refused.
  return readNumber(s, 4, 4, year) && year > 0;
}

bool readDate(QStringView s, QDate &out) {
  const QList<QStringView> parts = s.split(u'/');
  int day = 0, month = 0, year = 0;
  // Day and month take one or two digits; the year two or four, as readYear allows.
  if (parts.size() != 3 || !readNumber(parts[0], 1, 2, day) || !readNumber(parts[1], 1, 2, month) ||
      !readYear(parts[2], year))
    return false;
  const QDate d(year, month, day);
  // QDate refuses days that do not exist, such as 31/02.
  if (!d.isValid()) return false;
  out = d;
  return true;
}

bool readTime(QStringView s, QTime &out) {
  const QList<QStringView> parts = s.split(u':');
  int h = 0, m = 0, sec = 0;
  // Hours take one or two digits, minutes exactly two, seconds optionally exactly two: "9:05" and
  // "09:05:30" pass, "9:5" fails.
  if (parts.size() < 2 || parts.size() > 3 || !readNumber(parts[0], 1, 2, h) || !readNumber(parts[1], 2, 2, m))
    return false;
  if (parts.size() == 3 && !readNumber(parts[2], 2, 2, sec)) return false;
  const QTime t(h, m, sec);
  if (!t.isValid()) return false;
  out = t;
  return true;
}

// "1.234.567": a first group of one to three digits not starting with 0, then
// groups of exactly three.
bool isThousandsGrouped(QStringView s) {
  const QList<QStringView> groups = s.split(u'.');
  if (groups.size() < 2) return false;
  int dummy = 0;
  // A first group starting with 0 is no grouping, so "0.123" falls to the decimal-point reading.
  if (!readNumber(groups[0], 1, 3, dummy) || groups[0][0] == u'0') return false;
  for (int g = 1; g < groups.size(); ++g)
    if (!readNumber(groups[g], 3, 3, dummy)) return false;
  return true;
}

bool allDigits(QStringView s) {
  for (const QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A typed pt-BR number as C-locale text ("-1234.56e3"), or nothing.
std::optional<QString> readTypedNumber(const QString &text) {
  const QString s = text.trimmed();
  QStringView rest(s);
  QString sign;
  if (!rest.isEmpty() && (rest[0] == u'+' || rest[0] == u'-')) {
    if (rest[0] == u'-') sign = QStringLiteral("-");
    rest = rest.mid(1);
  }
  QString exponent;
  // The exponent is found and cut off first, so the grouping rules below see only the mantissa.
  const qsizetype e = rest.indexOf(u'e', 0, Qt::CaseInsensitive);
  if (e >= 0) {
    QStringView exp = rest.mid(e + 1);
    QString expSign;
    if (!exp.isEmpty() && (exp[0] == u'+' || exp[0] == u'-')) {
      if (exp[0] == u'-') expSign = QStringLiteral("-");
      exp = exp.mid(1);
    }
    if (exp.isEmpty() || exp.size() > 4 || !allDigits(exp)) return std::nullopt;
    exponent = u'e' + expSign + exp.toString();
    rest = rest.left(e);
  }

  QStringView intPart;
  QStringView fracPart;
  const qsizetype commas = rest.count(u',');
  const qsizetype points = rest.count(u'.');
  // More than one comma cannot be a pt-BR number.
  if (commas > 1) return std::nullopt;
  QString intDigits;
  if (commas == 1) {
    const qsizetype at = rest.indexOf(u',');
    intPart = rest.left(at);
    fracPart = rest.mid(at + 1);
    // With a comma, any points must be grouping: "1.234,5" gives "1234.5", "1.23,4" is refused.
    if (points > 0 && !isThousandsGrouped(intPart)) return std::nullopt;
    intDigits = intPart.toString().remove(u'.');
  } else if (points == 0) {
    intDigits = rest.toString();
  } else if (isThousandsGrouped(rest)) {
    intDigits = rest.toString().remove(u'.');
  } else if (points == 1) {
    const qsizetype at = rest.indexOf(u'.');
    intDigits = rest.left(at).toString();
    fracPart = rest.mid(at + 1);
  } else {
    return std::nullopt;
  }
  // A text with no digits at all, such as "," or "-", is refused.
  if (!allDigits(intDigits) || !allDigits(fracPart) || intDigits.size() + fracPart.size() == 0)
    return std::nullopt;
  // A missing integer part is written as 0: ",5" gives "0.5".
  QString out = sign + (intDigits.isEmpty() ? QStringLiteral("0") : intDigits);
  if (!fracPart.isEmpty()) out += u'.' + fracPart.toString();
  return out + exponent;
}

const QDate DayZero(1899, 12, 30);
constexpr qint64 MsecsPerDay = 86400000;

}  // namespace

// ---------------------------------------------------------------------------

QString FormatFloat(const QString &format, double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  const TDecimal d = decimalFromDouble(value);
  // Beyond 18 integer digits a fixed layout would only show invented zeros.
  if (format.isEmpty() || d.point > MaxFixedIntegerDigits) return generalText(d);
  return formatDecimal(format, d);
}

QString FormatFloat(const QString &format, const QString &decimalText) {
  const std::optional<TDecimal> d = parseDecimal(decimalText);
  if (!d) return QString();
  if (format.isEmpty()) return plainText(*d);
  return formatDecimal(format, *d);
}

QString FloatToStr(double value) { return FormatFloat(QString(), value); }

qint64 nArredondarBancario(double value) {
  // 2^63 and beyond have no 64-bit whole number to round to.
  if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
    throw Exception(QStringLiteral("Valor fora do intervalo permitido para arredondamento: %1.").arg(value));
  // Rounds half to even: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3 and remainder 0.5, so the
  // odd -3 rounds up to -2.
  const double piso = std::floor(value);
  const double resto = value - piso;
  qint64 inteiro = static_cast<qint64>(piso);
  if (resto > 0.5 || (resto == 0.5 && (inteiro % 2 != 0))) ++inteiro;
  return inteiro;
}

QString nDecimalToStr(const QString &decimalText) {
  const std::optional<TDecimal> d = parseDecimal(decimalText);
  return d ? plainText(*d) : QString();
}

bool TryStrToFloat(const QString &text, double &out) {
  const std::optional<QString> c = readTypedNumber(text);
  if (!c) return false;
  bool ok = false;
  const double v = c->toDouble(&ok);
  // A value beyond the double range, such as "1e400", is refused rather than returned as infinity.
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool TryStrToDecimal(const QString &text, QString &decimalText) {
  const std::optional<QString> c = readTypedNumber(text);
  if (!c) return false;
  const std::optional<TDecimal> d = parseDecimal(*c);
  if (!d) return false;
  QString out = plainText(*d);
  // plainText writes a comma, so it is turned back into '.' for C-locale text: "1.234,5" gives
  // "1234.5".
  out.replace(DecimalSeparator, u'.');
  decimalText = out;
  return true;
}

QString FormatDateTime(const QString &format, const QDateTime &value) {
  if (!value.isValid()) return QString();
  // An empty format means "c": the short date and, unless midnight, the long time.
  return formatDateTimeParts(format.isEmpty() ? QStringLiteral("c") : format, value.date(), value.time());
}

QString FormatDateTime(const QString &format, const QDate &value) {
  if (!value.isValid()) return QString();
  // A date alone is taken at midnight, so "c" shows just the date.
  return formatDateTimeParts(format.isEmpty() ? QStringLiteral("c") : format, value, QTime(0, 0));
}

QString DateToStr(const QDate &value) { return FormatDateTime(ShortDateFormat, value); }

QString DateTimeToStr(const QDateTime &value) { return FormatDateTime(QStringLiteral("c"), value); }

bool TryStrToDate(const QString &text, QDate &out) { return readDate(QStringView(text).trimmed(), out); }

bool TryStrToDateTime(const QString &text, QDateTime &out) {
  const QStringView s = QStringView(text).trimmed();
  qsizetype blank = 0;
  while (blank < s.size() && !s[blank].isSpace()) ++blank;
  QDate date;
  if (!readDate(s.left(blank), date)) return false;
  QTime time(0, 0);
  const QStringView rest = s.mid(blank).trimmed();
  if (!rest.isEmpty() && !readTime(rest, time)) return false;
  out = QDateTime(date, time);
  return true;
}

bool TryStrToMesAno(const QString &text, QDate &out) {
  const QList<QStringView> parts = QStringView(text).trimmed().split(u'/');
  int month = 0, year = 0;
  // Month and year only; the day is set to 1, so the result is the first of that month.
  if (parts.size() != 2 || !readNumber(parts[0], 1, 2, month) || !readYear(parts[1], year)) return false;
  const QDate d(year, month, 1);
  if (!d.isValid()) return false;
  out = d;
  return true;
}

QDateTime FloatToDateTime(double value) {
  // Beyond some hundred thousand years the day count means nothing.
  if (!std::isfinite(value) || std::fabs(value) > 1e8) return QDateTime();
  const double whole = std::trunc(value);
  qint64 days = qint64(whole);
  // The time of day is the fraction's absolute value, even for negative values: -1.25 is one day
  // before DayZero at 06:00.
  qint64 ms = std::llround(std::fabs(value - whole) * double(MsecsPerDay));
  // Rounding to milliseconds can reach a whole day: 0.9999999999 rounds to 86400000 ms and becomes
  // the next day at midnight, one day further from zero.
  if (ms >= MsecsPerDay) {
    ms -= MsecsPerDay;
    days += value < 0 ? -1 : 1;
  }
  return QDateTime(DayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double DateTimeToFloat(const QDateTime &value) {
  if (!value.isValid()) return 0;
  const qint64 days = DayZero.daysTo(value.date());
  const double fraction = double(value.time().msecsSinceStartOfDay()) / double(MsecsPerDay);
  // Before DayZero the fraction is subtracted, the inverse of FloatToDateTime: one day before at
  // 06:00 gives -1.25.
  return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDate StartOfTheMonth(const QDate &value) {
  return value.isValid() ? QDate(value.year(), value.month(), 1) : QDate();
}

QDate EndOfTheMonth(const QDate &value) {
  return value.isValid() ? QDate(value.year(), value.month(), value.daysInMonth()) : QDate();
}

int MonthsBetweenInclusive(const QDate &a, const QDate &b) {
  if (!a.isValid() || !b.isValid()) return 0;
  // Counts both end months: January to March of one year is 3, the same month is 1, and b before a
  // gives 0.
  const int months = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()) + 1;
  return qMax(0, months);
}

QDate IncMonth(const QDate &value, int months) { return value.addMonths(months); }

QString ShortDayName(int dayOfWeek) {
  // Qt numbers weekdays from Monday as 1, which is the order of the name tables; other numbers
  // give an empty text.
  return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf16(ShortDayNames[dayOfWeek - 1]) : QString();
}

QString LongDayName(int dayOfWeek) {
  return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf16(LongDayNames[dayOfWeek - 1]) : QString();
}

QString ShortMonthName(int month) {
  // Months outside 1 to 12 give an empty text, as do days outside 1 to 7 in the day-name lookups.
  return month >= 1 && month <= 12 ? QString::fromUtf16(ShortMonthNames[month - 1]) : QString();
}

QString LongMonthName(int month) {
  return month >= 1 && month <= 12 ? QString::fromUtf16(LongMonthNames[month - 1]) : QString();
}
