/*
 * Holds the typed fields of a client dataset, each reading and writing its value in the owning
 * TnClientDataSet at index FIndex. Writes go from SetValue through Converter to Gravar, which
 * stores the converted value and runs OnChange without re-entering it. ConverterPara maps any
 * incoming QVariant to the kept form for a field type: a QString for text, a qlonglong for
 * integers, a double for Float, decimal text for FMTBcd, a QDate, a local-time QDateTime or a
 * bool. It first lets values already in that form pass unchanged. The As… readers, TextoDoValor
 * and DisplayText turn kept values back into text, numbers and dates, and Validar checks required,
 * size and min/max limits against the kept value.
 */
#include "nField_U.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nClientDataSet_U.h"
#include "nDateField_U.h"
#include "nDecimal_U.h"
#include "nDefinicao_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nFMTBCDField_U.h"
#include "nFloatField_U.h"
#include "nFormatos_U.h"
#include "nIntegerField_U.h"
#include "nLargeIntField_U.h"
#include "nMemoField_U.h"
#include "nSQLTimeStampField_U.h"
#include "nSmallIntField_U.h"
#include "nStringField_U.h"

// True for the three kinds whose kept value is free text; FMTBcd also keeps a QString but is left
// out, so callers treat it as a number.
bool nTipoTexto(TnFieldType tipo) {
  return tipo == TnFieldType::String || tipo == TnFieldType::FixedChar || tipo == TnFieldType::Memo;
}

// Blank means null or, for text kinds only, a value made wholly of whitespace; an empty string is
// blank because the loop finds no non-space character.
bool TnField::EmBranco() const {
  const QVariant valor = Value();
  if (valor.isNull()) return true;
  // Canonical values of the other types always show something.
  if (!nTipoTexto(DataType())) return false;
  const QString texto = valor.toString();
  for (const QChar c : texto)
    if (!c.isSpace()) return false;
  return true;
}

// The three kinds that ConverterPara keeps as a qlonglong.
bool nTipoInteiro(TnFieldType tipo) {
  return tipo == TnFieldType::SmallInt || tipo == TnFieldType::Integer || tipo == TnFieldType::LargeInt;
}

// True only for Qt's integral metatypes; a double holding a whole number, a bool or a numeric
// string gives false.
bool nValorInteiro(const QVariant &valor) {
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// Used by Alignment to right-align; Boolean and the date kinds are not numeric.
bool nTipoNumerico(TnFieldType tipo) {
  return nTipoInteiro(tipo) || tipo == TnFieldType::Float || tipo == TnFieldType::FMTBcd;
}

// FDefinicao is created here with a pointer back to this field and is owned by it through the
// unique_ptr.
TnField::TnField(TnClientDataSet *dataSet, QString fieldName, TnFieldType dataType, int size, int precision,
                 int scale)
    : FDataSet(dataSet), FFieldName(std::move(fieldName)), FDataType(dataType), FSize(size), FPrecision(precision),
      FScale(scale), FDefinicao(std::make_unique<TnDefinicao>(this)) {}

TnField::~TnField() = default;

// A field with no dataset reads as null rather than failing.
QVariant TnField::Value() const { return FDataSet ? FDataSet->ValorCampo(FIndex) : QVariant(); }

namespace {
// The value away from the stored row (a row being edited or inserted): a
// function of its own, so that the read in place needs no frame.
__attribute__((noinline)) bool ValorNulo(const TnClientDataSet &dados, int indice) {
  return dados.ValorCampo(indice).isNull();
}
}  // namespace

// When ValorGuardado gives a pointer, the answer is read from that stored variant in place without
// copying it; a null pointer falls back to ValorNulo, which copies the value through ValorCampo.
bool TnField::IsNull() const {
  if (!FDataSet) return true;
  const QVariant *guardado = FDataSet->ValorGuardado(FIndex);
  if (!guardado) return ValorNulo(*FDataSet, FIndex);
  // QVariant::isNull's own answer, read from the flags: a grid asks it of
  // every shown value.
  const QVariant::Private &d = guardado->data_ptr();
  if (d.is_null || !d.typeInterface()) return true;
  return (d.typeInterface()->flags & QMetaType::IsPointer) && d.get<void *>() == nullptr;
}

// Calculated fields refuse every write with EnField. Otherwise Converter turns the value into the
// field's kept form before Gravar stores it.
void TnField::SetValue(const QVariant &valor) {
  if (Calculado()) throw EnField(this, QStringLiteral("O campo %1 não pode ser modificado.").arg(DisplayLabel()));
  Gravar(Converter(valor));
}

// Throws when the field is detached, before anything is stored.
void TnField::Gravar(const QVariant &canonico) {
  if (!FDataSet) throw Exception(QStringLiteral("O campo %1 não pertence a um conjunto de dados.").arg(FFieldName));
  FDataSet->SetValorCampo(FIndex, canonico);
  // FEmOnChange blocks re-entry: if OnChange writes this same field again, the nested call stores
  // the value but does not run OnChange a second time.
  if (OnChange && !FEmOnChange) {
    FEmOnChange = true;
    try {
      OnChange(*this);
    } catch (...) {
      FEmOnChange = false;
      throw;
    }
    FEmOnChange = false;
  }
}

namespace {
// The largest whole number a field of the kind holds (the smallest is one
// below its negative).
qlonglong LimiteInteiro(TnFieldType tipo) {
  // The lower limit is -limite - 1, so SmallInt spans -32768..32767; for LargeInt, -max - 1 is
  // exactly the qlonglong minimum and does not overflow.
  if (tipo == TnFieldType::SmallInt) return 32767;
  if (tipo == TnFieldType::Integer) return 2147483647LL;
  return std::numeric_limits<qlonglong>::max();
}

// An exact decimal already in the text TnDecimal::Texto gives it with
// `escala` decimals: an optional minus, the whole digits (no leading zero,
// at most `inteiros` of them), then a point and exactly `escala` digits when
// there are decimals; no negative zero. Every amount read from the database
// or copied from another field comes so.
bool DecimalCanonico(const QString &texto, int escala, int inteiros) {
  // With escala 2 and inteiros 3: "12.50" and "0.00" pass, while "012.50" (leading zero), "12.5"
  // (one decimal), "1234.00" (four whole digits) and "-0.00" (negative zero) fail. With escala 0,
  // "12" passes and "12." fails.
  const QChar *c = texto.constData();
  const qsizetype n = texto.size();
  const bool negativo = n > 0 && c[0] == u'-';
  qsizetype i = negativo ? 1 : 0;
  const qsizetype inicio = i;
  while (i < n && c[i] >= u'0' && c[i] <= u'9') ++i;
  const qsizetype digitos = i - inicio;
  // No digits at all rejects "", "-" and ".5"; a zero is allowed only as the lone whole digit.
  if (digitos == 0 || digitos > inteiros || (digitos > 1 && c[inicio] == u'0')) return false;
  bool zero = digitos == 1 && c[inicio] == u'0';
  if (escala > 0) {
    // n - i - 1 counts the characters after the point, so exactly escala of them must follow it.
    if (i >= n || c[i] != u'.' || n - i - 1 != escala) return false;
    for (++i; i < n; ++i) {
      if (c[i] < u'0' || c[i] > u'9') return false;
      if (c[i] != u'0') zero = false;
    }
  } else if (i != n) {
    return false;
  }
  // zero stays true only when every digit was 0, so "-0.00" is refused while "-0.01" passes.
  return !(negativo && zero);
}
}  // namespace

// The type, size and scale come as arguments, so AsDate and AsDateTime can convert to another type
// with size and scale 0. campo may be null; it is used only for the exception and for
// ConstraintErrorMessage.
QVariant TnField::ConverterPara(const QVariant &valor, TnFieldType FDataType, int FSize, int FScale,
                                const QString &rotulo, TnField *campo) {
  // Throws EnField naming the rejected text, the expected kind and the label.
  auto Recusar = [&](const QString &texto, const QString &tipo) {
    throw EnField(campo, QStringLiteral("'%1' não é um valor válido (%2) para o campo %3.").arg(texto, tipo, rotulo));
  };
  // A number the type cannot hold: the field's own out-of-range message.
  auto ForaDoIntervalo = [&]() {
    const QString propria = campo ? campo->ConstraintErrorMessage() : QString();
    throw EnField(campo, propria.isEmpty() ? QStringLiteral("Valor fora do intervalo permitido para %1.").arg(rotulo)
                                           : propria);
  };
  // Null or invalid input is null for every type; whether a value is required is left to Validar.
  if (valor.isNull() || !valor.isValid()) return QVariant();
  // Values already in the field's canonical form pass straight through:
  // that is what every row read from the database is.
  switch (FDataType) {
    case TnFieldType::String:
    case TnFieldType::FixedChar:
    case TnFieldType::Memo:
      // Texts with no character below a blank (the usual case) and short
      // enough even counted in UTF-16 units.
      if (valor.typeId() == QMetaType::QString) {
        const QString &t = *static_cast<const QString *>(valor.constData());
        if ((FDataType == TnFieldType::Memo || FSize <= 0 || t.size() <= FSize) &&
            std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x20; }))
          return valor;
      }
      break;
    case TnFieldType::SmallInt:
    case TnFieldType::Integer:
    case TnFieldType::LargeInt:
      // Whole numbers in range: SetAsInteger on every new row.
      if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int) {
        const qlonglong n = valor.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong *>(valor.constData())
                                                                  : *static_cast<const int *>(valor.constData());
        const qlonglong limite = LimiteInteiro(FDataType);
        if (n <= limite && n >= -limite - 1) return valor.typeId() == QMetaType::LongLong ? valor : QVariant(n);
      }
      break;
    case TnFieldType::Date:
      if (valor.typeId() == QMetaType::QDate) return valor;
      break;
    case TnFieldType::DateTime:
      // A moment of the local clock, as every field and parameter keeps it.
      if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime *momento = static_cast<const QDateTime *>(valor.constData());
        // A QDateTime in UTC or with an offset falls through and is re-tagged LocalTime below,
        // keeping the same date and clock time.
        if (momento->isValid() && momento->timeSpec() == Qt::LocalTime) return valor;
      }
      break;
    case TnFieldType::FMTBcd:
      // An amount already as the field keeps it: the check below would read
      // it, round it and write it again the same.
      if (valor.typeId() == QMetaType::QString) {
        // Precision is capped at 18 digits and is 18 when FSize is not given. With FSize 10 and
        // FScale 2, eight whole digits are allowed: "12345678.90" passes, and "123456789.00" takes
        // the full path, which raises out of range.
        const int precisao = FSize > 0 ? std::min(FSize, 18) : 18;
        if (FScale >= 0 && FScale <= precisao &&
            DecimalCanonico(*static_cast<const QString *>(valor.constData()), FScale, precisao - FScale))
          return valor;
      }
      break;
    default:
      break;
  }
  // QByteArray counts as text as well. Blank text for a non-text type gives null, so "  " for an
  // Integer is no error.
  const bool texto = valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray;
  const QString s = texto ? valor.toString() : QString();
  if (texto && s.trimmed().isEmpty() && !nTipoTexto(FDataType)) return QVariant();
  switch (FDataType) {
    case TnFieldType::String:
    case TnFieldType::FixedChar:
    case TnFieldType::Memo: {
      QString t;
      // Dates use their display text; a bool becomes "1" or "0", the form AsBoolean reads back as
      // true or false.
      if (valor.typeId() == QMetaType::QDate) t = DateToStr(valor.toDate());
      else if (valor.typeId() == QMetaType::QDateTime) t = DateTimeToStr(valor.toDateTime());
      else if (valor.typeId() == QMetaType::Bool) t = valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
      else t = valor.toString();
      // A non-negative result is the code of a forbidden character, which the message reports.
      if (const int c = TnDialetoSQL::CaractereProibido(t); c >= 0)
        throw EnField(campo,
                      QStringLiteral("O texto informado para %1 contém um caractere de controle não permitido (código %2).")
                          .arg(rotulo)
                          .arg(c));
      // Counted in characters, as both engines count them.
      if (FDataType != TnFieldType::Memo && FSize > 0 && TnDialetoSQL::TamanhoTexto(t) > FSize) {
        throw EnField(campo, QStringLiteral("O valor informado para %1 excede o tamanho máximo de %2 caracteres.")
                                 .arg(rotulo)
                          .arg(FSize));
      }
      // Memo is never size-checked.
      return t;
    }
    case TnFieldType::SmallInt:
    case TnFieldType::Integer:
    case TnFieldType::LargeInt: {
      bool ok = true;
      qlonglong n = 0;
      if (texto) {
        // Text is trimmed and read as a whole number first; "12.0" then passes through TnDecimal
        // as 12, while "12.5" is refused.
        n = s.trimmed().toLongLong(&ok);
        if (!ok) {
          // A whole number written as a decimal ("12.0", "12,0") is accepted.
          const auto d = TnDecimal::DoTexto(s);
          ok = d && d->EhInteiro();
          if (ok) n = d->ParaInteiro();
        }
        if (!ok) Recusar(s, QStringLiteral("número inteiro"));
      } else if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double d = valor.toDouble();
        // The bound sits just under the qlonglong maximum, so qRound64 cannot overflow. 3.0 gives
        // 3; 3.5 rounds to 4, which differs from 3.5, so it is refused as not whole.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) ForaDoIntervalo();
        n = qRound64(d);
        if (static_cast<double>(n) != d) Recusar(QString::number(d), QStringLiteral("número inteiro"));
      } else if (valor.typeId() == QMetaType::Bool) {
        n = valor.toBool() ? 1 : 0;
      } else {
        // Any other type, an unsigned one for instance, must convert through toLongLong.
        n = valor.toLongLong(&ok);
        if (!ok) Recusar(valor.toString(), QStringLiteral("número inteiro"));
      }
      // The range is checked after every path, text and double included.
      const qlonglong limite = LimiteInteiro(FDataType);
      if (n > limite || n < -limite - 1) Recusar(QString::number(n), QStringLiteral("fora do intervalo"));
      return QVariant(n);
    }
    case TnFieldType::Float: {
      // NaN and the infinities are no amount, and NaN breaks every ordering
      // (an index on the field) it enters.
      if (texto) {
        double d = 0;
        // Text is read as a user types a number, through TryStrToFloat.
        if (!TryStrToFloat(s, d)) Recusar(s, QStringLiteral("número"));
        if (!std::isfinite(d)) ForaDoIntervalo();
        return d;
      }
      bool ok = false;
      const double d = valor.toDouble(&ok);
      if (!ok) Recusar(valor.toString(), QStringLiteral("número"));
      if (!std::isfinite(d)) ForaDoIntervalo();
      return d;
    }
    case TnFieldType::FMTBcd: {
      // FSize is the precision here (18 when not given): the whole digits
      // may not pass precision minus scale, or the column would refuse the
      // value, or a wider scale would overflow it.
      const int precisao = FSize > 0 ? std::min(FSize, 18) : 18;
      // A scale outside 0..precisao is clamped only for the digit count; rounding below still uses
      // FScale.
      const int escala = std::clamp(FScale, 0, precisao);
      std::optional<TnDecimal> d;
      if (texto) {
        d = TnDecimal::DoTexto(s);
        // More whole digits than 18 hold: a number still, too big for any.
        double grande = 0;
        if (!d && TryStrToFloat(s, grande)) ForaDoIntervalo();
      } else if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double v = valor.toDouble();
        // With precision 10 and scale 2, only |v| < 1e8 is accepted. The double becomes a decimal
        // at the field's scale, or at 8 places when the scale is 0 or less.
        if (!std::isfinite(v) || std::fabs(v) >= std::pow(10.0, precisao - escala)) ForaDoIntervalo();
        d = TnDecimal::DoDouble(v, FScale > 0 ? FScale : 8);
      } else if (valor.canConvert<qlonglong>()) {
        // Values convertible to qlonglong become whole decimals with no fraction.
        d = TnDecimal(valor.toLongLong(), 0);
      }
      // Unreadable text, or a type none of the branches handled, leaves d empty and is refused.
      if (!d) Recusar(valor.toString(), QStringLiteral("número"));
      // The size is checked before rounding as well, so a value far too large never reaches
      // Arredondar.
      if (!d->CabeEm(precisao - escala)) ForaDoIntervalo();
      if (FScale > 0) d = d->Arredondar(FScale);
      // Rounding up may carry into one more whole digit (99.995 to 100.00).
      if (!d->CabeEm(precisao - escala)) ForaDoIntervalo();
      return d->Texto();
    }
    case TnFieldType::Date: {
      QDate data;
      // A QDateTime keeps only its date. An invalid QDate input ends as null rather than as an
      // error.
      if (valor.typeId() == QMetaType::QDate) data = valor.toDate();
      else if (valor.typeId() == QMetaType::QDateTime) data = valor.toDateTime().date();
      else if (texto) {
        // The SQL dialect's form is tried first, then the user's date format.
        data = TnDialetoSQL::DataDoTexto(s.trimmed());
        if (!data.isValid() && !TryStrToDate(s.trimmed(), data)) Recusar(s, QStringLiteral("data"));
      } else {
        Recusar(valor.toString(), QStringLiteral("data"));
      }
      return data.isValid() ? QVariant(data) : QVariant();
    }
    case TnFieldType::DateTime: {
      QDateTime momento;
      if (valor.typeId() == QMetaType::QDateTime) momento = valor.toDateTime();
      else if (valor.typeId() == QMetaType::QDate) momento = QDateTime(valor.toDate(), QTime(0, 0));
      else if (texto) {
        // Text tries the dialect's form, then a user date and time, then a user date alone at
        // midnight; only when all three fail is it refused.
        momento = TnDialetoSQL::DataHoraDoTexto(s);
        if (!momento.isValid() && !TryStrToDateTime(s.trimmed(), momento)) {
          QDate data;
          if (!TryStrToDate(s.trimmed(), data)) Recusar(s, QStringLiteral("data e hora"));
          momento = QDateTime(data, QTime(0, 0));
        }
      } else {
        Recusar(valor.toString(), QStringLiteral("data e hora"));
      }
      // Every result is tagged LocalTime, the kind the fast path above lets through unchanged.
      if (momento.isValid()) momento.setTimeSpec(Qt::LocalTime);
      return momento.isValid() ? QVariant(momento) : QVariant();
    }
    case TnFieldType::Boolean:
      // After trimming and lowering, only "1", "true", "s" and "sim" are true; any other text, "0"
      // or "nao" included, is false and is never refused.
      if (texto) {
        const QString t = s.trimmed().toLower();
        return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("s") ||
               t == QLatin1String("sim");
      }
      return valor.toBool();
    case TnFieldType::Unknown:
      // Unknown fields keep whatever value they are given.
      return valor;
  }
  return valor;
}

namespace {
// The readers' counterpart of Recusar. EnField takes a non-const field, hence the const_cast.
[[noreturn]] void RecusarLeitura(const TnField &campo, const QString &valor, const QString &tipo) {
  throw EnField(const_cast<TnField *>(&campo),
                QStringLiteral("'%1' não é um valor válido (%2) para o campo %3.").arg(valor, tipo, campo.DisplayLabel()));
}
}  // namespace

QString TnField::AsString() const { return TextoDoValor(Value()); }

// Null gives an empty string. Boolean gives "True" or "False", unlike the "1" or "0" a text field
// stores from a bool.
QString TnField::TextoDoValor(const QVariant &v) const {
  if (v.isNull()) return {};
  switch (FDataType) {
    case TnFieldType::Date:
      return DateToStr(v.toDate());
    case TnFieldType::DateTime:
      return DateTimeToStr(v.toDateTime());
    case TnFieldType::Float:
      return FloatToStr(v.toDouble());
    case TnFieldType::FMTBcd:
      return nDecimalToStr(v.toString());
    case TnFieldType::Boolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      return v.toString();
  }
}

// Text goes through SetValue, so it is converted and checked like any other value.
void TnField::SetAsString(const QString &texto) { SetValue(texto); }

// Narrows AsLargeInt to int with static_cast.
int TnField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

// Null reads as 0. FMTBcd text is rounded to a whole number, and text TnDecimal cannot read gives
// 0. Float is range-checked, then rounded (2.6 gives 3). Text fields must hold a whole number or
// the read throws. Other kinds use toLongLong.
qint64 TnField::AsLargeInt() const {
  const QVariant v = Value();
  if (v.isNull()) return 0;
  if (FDataType == TnFieldType::FMTBcd) {
    const auto d = TnDecimal::DoTexto(v.toString());
    return d ? d->Arredondar(0).ParaInteiro() : 0;
  }
  if (FDataType == TnFieldType::Float) {
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) RecusarLeitura(*this, FloatToStr(d), QStringLiteral("número inteiro"));
    return qRound64(d);
  }
  if (nTipoTexto(FDataType)) {
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) RecusarLeitura(*this, v.toString(), QStringLiteral("número inteiro"));
    return n;
  }
  return v.toLongLong();
}

double TnField::AsFloat() const {
  const QVariant v = Value();
  if (v.isNull()) return 0;
  if (nTipoTexto(FDataType)) {
    double d = 0;
    if (!TryStrToFloat(v.toString(), d)) RecusarLeitura(*this, v.toString(), QStringLiteral("número"));
    return d;
  }
  return v.toDouble();
}

// Other kinds go through ConverterPara to Date, so a text field is parsed as typed input and
// throws EnField when it cannot be read.
QDate TnField::AsDate() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  if (FDataType == TnFieldType::DateTime) return v.toDateTime().date();
  if (FDataType == TnFieldType::Date) return v.toDate();
  return ConverterPara(v, TnFieldType::Date, 0, 0, DisplayLabel(), const_cast<TnField *>(this)).toDate();
}

// A Date field reads as midnight of its day; other kinds are parsed as in ConverterPara's DateTime
// branch.
QDateTime TnField::AsDateTime() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  if (FDataType == TnFieldType::Date) return QDateTime(v.toDate(), QTime(0, 0));
  if (FDataType == TnFieldType::DateTime) return v.toDateTime();
  return ConverterPara(v, TnFieldType::DateTime, 0, 0, DisplayLabel(), const_cast<TnField *>(this)).toDateTime();
}

// A text field is true only for "1" after trimming, so "sim" stored in a String field reads false,
// though ConverterPara accepts it for a Boolean field.
bool TnField::AsBoolean() const {
  const QVariant v = Value();
  if (v.isNull()) return false;
  if (nTipoTexto(FDataType)) return v.toString().trimmed() == QLatin1String("1");
  return v.toBool();
}

// Text fields get "1" or "0", the only forms AsBoolean reads as true and false for them.
void TnField::SetAsBoolean(bool valor) {
  if (nTipoTexto(FDataType)) SetValue(valor ? QStringLiteral("1") : QStringLiteral("0"));
  else SetValue(valor);
}

void TnField::SetAsFloat(double valor) {
  // A text field takes the number as the user would type it.
  if (nTipoTexto(FDataType)) SetValue(FloatToStr(valor));
  else SetValue(QVariant(valor));
}

// String and FixedChar share TnStringField, told apart by a flag. FMTBcd receives Precision and
// Scale, and Boolean and Unknown get a plain TnField. Required is set once the field exists.
std::unique_ptr<TnField> TnField::Criar(TnClientDataSet *dataSet, const TnFieldDef &def) {
  std::unique_ptr<TnField> campo;
  switch (def.DataType) {
    case TnFieldType::String:
    case TnFieldType::FixedChar:
      campo = std::make_unique<TnStringField>(dataSet, def.Name, def.Size, def.DataType == TnFieldType::FixedChar);
      break;
    case TnFieldType::Memo:
      campo = std::make_unique<TnMemoField>(dataSet, def.Name);
      break;
    case TnFieldType::SmallInt:
      campo = std::make_unique<TnSmallIntField>(dataSet, def.Name);
      break;
    case TnFieldType::Integer:
      campo = std::make_unique<TnIntegerField>(dataSet, def.Name);
      break;
    case TnFieldType::LargeInt:
      campo = std::make_unique<TnLargeIntField>(dataSet, def.Name);
      break;
    case TnFieldType::Float:
      campo = std::make_unique<TnFloatField>(dataSet, def.Name);
      break;
    case TnFieldType::FMTBcd:
      campo = std::make_unique<TnFMTBCDField>(dataSet, def.Name, def.Precision, def.Scale);
      break;
    case TnFieldType::Date:
      campo = std::make_unique<TnDateField>(dataSet, def.Name);
      break;
    case TnFieldType::DateTime:
      campo = std::make_unique<TnSQLTimeStampField>(dataSet, def.Name);
      break;
    case TnFieldType::Boolean:
    case TnFieldType::Unknown:
      campo = std::make_unique<TnField>(dataSet, def.Name, def.DataType, def.Size, def.Precision, def.Scale);
      break;
  }
  campo->SetRequired(def.Required);
  return campo;
}

std::unique_ptr<TnField> TnField::Clonar(TnClientDataSet *destino) const {
  // The new field is rebuilt from this field's definition in the target dataset, with no value
  // copied.
  auto clone = Criar(destino, TnFieldDef{FFieldName, FDataType, FSize, FPrecision, FScale, FRequired});
  // Carries label, width, format, mask, alignment, visibility, OnGetText and the definition's
  // value names and control type; other handlers, limits and the default expression are left as
  // Criar made them.
  CopiarExibicao(*clone);
  return clone;
}

void TnField::CopiarExibicao(TnField &destino) const {
  destino.FDisplayLabel = FDisplayLabel;
  destino.FDisplayWidth = FDisplayWidth;
  destino.FDisplayFormat = FDisplayFormat;
  destino.FEditMask = FEditMask;
  destino.FAlignment = FAlignment;
  destino.FVisible = FVisible;
  destino.OnGetText = OnGetText;
  destino.Definicao().SetNomesValores(Definicao().NomesValores());
  destino.Definicao().SetTipoControle(Definicao().TipoControle());
}

QVariant TnField::OldValue() const {
  // A calculated field has no stored old value, so its current value is given.
  if (Calculado()) return Value();
  return FDataSet ? FDataSet->ValorAntigoCampo(FIndex) : QVariant();
}

int TnField::DisplayWidth() const {
  // An explicit width wins; otherwise each kind has a default, and FMTBcd of precision 10 gives
  // 12.
  if (FDisplayWidth > 0) return FDisplayWidth;
  switch (FDataType) {
    case TnFieldType::String:
    case TnFieldType::FixedChar:
      return FSize > 0 ? FSize : 20;
    case TnFieldType::SmallInt:
      return 6;
    case TnFieldType::Integer:
      return 11;
    case TnFieldType::LargeInt:
      return 15;
    case TnFieldType::FMTBcd:
      return FPrecision > 0 ? FPrecision + 2 : 20;
    case TnFieldType::Date:
      return 10;
    case TnFieldType::DateTime:
      return 19;
    case TnFieldType::Boolean:
      return 5;
    default:
      return 10;
  }
}

TnAlignment TnField::Alignment() const {
  // Set alignment wins; otherwise numbers go right and everything else left.
  if (FAlignment) return *FAlignment;
  return nTipoNumerico(FDataType) ? TnAlignment::Right : TnAlignment::Left;
}

namespace {

// "'2'" gives 2, "'D''Ávila'" gives D'Ávila, "1" gives 1.
QString SemAspas(const QString &expressao) {
  const QString t = expressao.trimmed();
  // Needs at least two characters, so a lone "'" comes back unchanged.
  if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
    return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  return t;
}

}  // namespace

// Fills only a null value, and never a calculated field, an empty default or a detached field.
void TnField::AplicarPadrao() {
  if (Calculado() || FDefaultExpression.trimmed().isEmpty() || !FDataSet) return;
  if (!FDataSet->ValorCampo(FIndex).isNull()) return;
  const QString texto = SemAspas(FDefaultExpression);
  QVariant valor = texto;
  // A decimal default is written SQL-like ("1.500" is one and a half), not
  // as a user types it.
  if (FDataType == TnFieldType::Float) {
    if (const auto d = TnDecimal::DoTexto(texto)) valor = d->ParaDouble();
  }
  // Stored straight into the dataset rather than through Gravar, so OnChange does not run for a
  // default.
  FDataSet->SetValorCampo(FIndex, Converter(valor));
}

QString TnField::Text() const {
  // false asks the handler for the editing text, as opposed to the display text.
  if (OnGetText) return OnGetText(*this, false);
  return AsString();
}

void TnField::SetText(const QString &texto) {
  // OnSetText, when set, takes the place of conversion entirely.
  if (OnSetText) OnSetText(*this, texto);
  else SetAsString(texto);
}

QString TnField::DisplayText() const {
  if (OnGetText) return OnGetText(*this, true);
  const QVariant v = Value();
  // A null value or an empty format falls back to TextoDoValor.
  if (v.isNull() || FDisplayFormat.isEmpty()) return TextoDoValor(v);
  switch (FDataType) {
    case TnFieldType::SmallInt:
    case TnFieldType::Integer:
    case TnFieldType::LargeInt:
      // Through the exact overload: 64-bit codes keep every digit.
      return FormatFloat(FDisplayFormat, QString::number(v.toLongLong()));
    case TnFieldType::FMTBcd:
      // The kept decimal text is formatted directly, so no digit passes through a double.
      return FormatFloat(FDisplayFormat, v.toString());
    case TnFieldType::Float:
      return FormatFloat(FDisplayFormat, v.toDouble());
    case TnFieldType::Date:
      return FormatDateTime(FDisplayFormat, v.toDate());
    case TnFieldType::DateTime:
      return FormatDateTime(FDisplayFormat, v.toDateTime());
    default:
      return TextoDoValor(v);
  }
}

namespace {

// Orders two canonical values of one field type; nullopt when they do not
// compare (a limit of another kind).
std::optional<int> Comparar(const QVariant &a, const QVariant &b, TnFieldType tipo) {
  // Only < is used, so any type with ordering gives -1, 0 or 1.
  auto sinal = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (tipo) {
    case TnFieldType::SmallInt:
    case TnFieldType::Integer:
    case TnFieldType::LargeInt:
      return sinal(a.toLongLong(), b.toLongLong());
    case TnFieldType::Float:
      return sinal(a.toDouble(), b.toDouble());
    case TnFieldType::FMTBcd: {
      const auto x = TnDecimal::DoTexto(a.toString());
      const auto y = TnDecimal::DoTexto(b.toString());
      if (!x || !y) return std::nullopt;
      return x->Comparar(*y);
    }
    case TnFieldType::Date:
      return sinal(a.toDate(), b.toDate());
    case TnFieldType::DateTime:
      return sinal(a.toDateTime(), b.toDateTime());
    case TnFieldType::String:
    case TnFieldType::FixedChar:
    case TnFieldType::Memo:
      // QString::compare may return any negative or positive number; Validar uses only the sign.
      return a.toString().compare(b.toString());
    default:
      return std::nullopt;
  }
}

}  // namespace

// Checks in order: required, then size for String and FixedChar, then the min and max limits.
void TnField::Validar() const {
  if (Calculado()) return;
  // Most fields have nothing to check: no value is read for them (every
  // post checks every field).
  const bool comTamanho = (FDataType == TnFieldType::String || FDataType == TnFieldType::FixedChar) && FSize > 0;
  const bool comLimite = !FMinValue.isNull() || !FMaxValue.isNull();
  if (!FRequired && !comTamanho && !comLimite) return;
  TnField *eu = const_cast<TnField *>(this);
  const QVariant v = Value();
  // Only the size to check, and a text no longer than it in UTF-16 units is
  // no longer in characters either.
  if (!FRequired && !comLimite &&
      (v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->size() <= FSize)))
    return;
  // Whitespace-only text counts as empty, so a required text field of blanks fails.
  const bool vazio = v.isNull() || (nTipoTexto(FDataType) && v.toString().trimmed().isEmpty());
  if (vazio) {
    if (FRequired) throw EnField(eu, QStringLiteral("O campo %1 deve ser informado.").arg(DisplayLabel()));
    return;
  }
  if (comTamanho && TnDialetoSQL::TamanhoTexto(v.toString()) > FSize) {
    throw EnField(eu, QStringLiteral("O valor informado para %1 excede o tamanho máximo de %2 caracteres.")
                          .arg(DisplayLabel())
                          .arg(FSize));
  }
  // lado is -1 for the minimum and 1 for the maximum. With a minimum of 10 and a value of 7, ordem
  // is -1, times -1 gives 1, so the value is out of range. Each limit is converted to the field's
  // kept form on every call.
  auto foraDoIntervalo = [&](const QVariant &limite, int lado) {
    if (limite.isNull() || !limite.isValid()) return false;
    QVariant canonico;
    try {
      canonico = Converter(limite);
    } catch (const Exception &) {
      return false;  // a limit the type cannot hold limits nothing
    }
    const auto ordem = Comparar(v, canonico, FDataType);
    return ordem && *ordem * lado > 0;
  };
  // The field's own message wins over the default text.
  if (foraDoIntervalo(FMinValue, -1) || foraDoIntervalo(FMaxValue, 1)) {
    throw EnField(eu, FConstraintErrorMessage.isEmpty()
                          ? QStringLiteral("Valor fora do intervalo permitido para %1.").arg(DisplayLabel())
                          : FConstraintErrorMessage);
  }
}
