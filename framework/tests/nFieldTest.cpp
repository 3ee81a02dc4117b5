/*
 * Exercises the TnField family through an in-memory TnClientDataSet. The tests cover the class
 * chosen for each field type, conversion between stored values and pt-BR text, display formats,
 * the OnGetText, OnSetText and OnChange events, and the required, range and size rules. They also
 * cover default expressions, exact decimal arithmetic and the value lists of the editor
 * definition. Most tests use the TnFieldTest fixture, which defines one field of each kind and
 * creates the dataset. Tests that write a value call Append first, so the fields have a current
 * row. Errors are expected as EnField, and ErroDoCampo both captures the message and checks that
 * the exception names the field that raised it.
 */
#include <gtest/gtest.h>

#include "nBancoTeste_U.h"
#include "nClientDataSet_U.h"
#include "nDateField_U.h"
#include "nDefinicao_U.h"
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

namespace {

// An open in-memory dataset with one field of each kind the registers use.
class TnFieldTest : public ::testing::Test {
 protected:
  // Columns must be defined before CreateDataSet. NOME is limited to 10 characters and FLAG to
  // one. The trailing numbers on VALOR are precision 18 and scale 2, the same pair that
  // ConverterPara is given below.
  void SetUp() override {
    Dados.AddFieldDef(QStringLiteral("CODIGO"), TnFieldType::LargeInt);
    Dados.AddFieldDef(QStringLiteral("SEQ"), TnFieldType::SmallInt);
    Dados.AddFieldDef(QStringLiteral("NOME"), TnFieldType::String, 10);
    Dados.AddFieldDef(QStringLiteral("FLAG"), TnFieldType::FixedChar, 1);
    Dados.AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 18, 2);
    Dados.AddFieldDef(QStringLiteral("TAXA"), TnFieldType::Float);
    Dados.AddFieldDef(QStringLiteral("DIA"), TnFieldType::Date);
    Dados.AddFieldDef(QStringLiteral("MOMENTO"), TnFieldType::DateTime);
    Dados.AddFieldDef(QStringLiteral("OBS"), TnFieldType::Memo);
    Dados.CreateDataSet();
  }

  // QString::fromLatin1 reads the bytes as Latin-1, so the names passed here are plain ASCII.
  TnField *Campo(const char *nome) { return Dados.FieldByName(QString::fromLatin1(nome)); }
  // The message of the EnField that `acao` raises, and that it names `campo`.
  template <typename F>
  QString ErroDoCampo(TnField *campo, F acao) {
    try {
      acao();
    } catch (const EnField &e) {
      // This compares pointers, so the exception must point at this very field object, not merely
      // at one with the same name.
      EXPECT_EQ(e.field(), campo);
      return e.message();
    }
    // Reached only when acao returns normally. The test is marked failed but keeps running, and
    // the empty string returned then fails the caller's EXPECT_EQ as well.
    ADD_FAILURE() << "no EnField raised";
    return {};
  }

  // gtest builds a new fixture for each test, so display formats, handlers and bounds set in one
  // test do not reach another.
  TnClientDataSet Dados;
};

}  // namespace

// ---- Classes ---------------------------------------------------------------

TEST(TnFieldCriar, EachTypeGetsItsClassAndTheDefinitionsRequiredFlag) {
  // Builds a standalone field with a null owner from a bare definition. Every type gets the same
  // Size, Precision and Scale, so the assertions show which of them each class keeps.
  auto criar = [](TnFieldType tipo, bool required = false) {
    TnFieldDef def;
    def.Name = QStringLiteral("X");
    def.DataType = tipo;
    def.Size = 2;
    def.Precision = 18;
    def.Scale = 2;
    def.Required = required;
    return TnField::Criar(nullptr, def);
  };
  // dynamic_cast yields nullptr when Criar picked another class, so each EXPECT_NE checks one
  // entry of the type-to-class mapping.
  EXPECT_NE(dynamic_cast<TnStringField *>(criar(TnFieldType::String).get()), nullptr);
  auto fixo = criar(TnFieldType::FixedChar, true);
  ASSERT_NE(dynamic_cast<TnStringField *>(fixo.get()), nullptr);
  // FixedChar maps to the same TnStringField class and is told apart by this flag. The Required
  // flag and the Size of 2 come straight from the definition.
  EXPECT_TRUE(static_cast<TnStringField *>(fixo.get())->FixedChar());
  EXPECT_TRUE(fixo->Required());
  EXPECT_EQ(fixo->Size(), 2);
  EXPECT_NE(dynamic_cast<TnSmallIntField *>(criar(TnFieldType::SmallInt).get()), nullptr);
  EXPECT_NE(dynamic_cast<TnIntegerField *>(criar(TnFieldType::Integer).get()), nullptr);
  EXPECT_NE(dynamic_cast<TnLargeIntField *>(criar(TnFieldType::LargeInt).get()), nullptr);
  EXPECT_NE(dynamic_cast<TnFloatField *>(criar(TnFieldType::Float).get()), nullptr);
  auto bcd = criar(TnFieldType::FMTBcd);
  ASSERT_NE(dynamic_cast<TnFMTBCDField *>(bcd.get()), nullptr);
  // Precision and scale from the definition reach the BCD field unchanged.
  EXPECT_EQ(bcd->Precision(), 18);
  EXPECT_EQ(bcd->Scale(), 2);
  EXPECT_NE(dynamic_cast<TnDateField *>(criar(TnFieldType::Date).get()), nullptr);
  EXPECT_NE(dynamic_cast<TnSQLTimeStampField *>(criar(TnFieldType::DateTime).get()), nullptr);
  EXPECT_NE(dynamic_cast<TnMemoField *>(criar(TnFieldType::Memo).get()), nullptr);
  EXPECT_FALSE(criar(TnFieldType::String)->Calculado());
}

// ---- Text forms --------------------------------------------------------------

TEST_F(TnFieldTest, WholeNumbersAreKeptAs64BitUpToTheLimitOfTheirKindAndRefusedBeyond) {
  Dados.Append();
  TnField *seq = Campo("SEQ");
  TnField *codigo = Campo("CODIGO");
  // Each value goes in through the int setter and is read back as 64-bit. The stored QVariant is
  // LongLong even for a smallint, and both 16-bit bounds, 32767 and -32768, are accepted.
  for (const qlonglong n : {qlonglong(32767), qlonglong(-32768), qlonglong(0)}) {
    seq->SetAsInteger(static_cast<int>(n));
    EXPECT_EQ(seq->Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(seq->AsLargeInt(), n);
  }
  // One past each bound is refused, whether it arrives through SetAsInteger or through a raw
  // SetValue.
  EXPECT_THROW(seq->SetAsInteger(32768), EnField);
  EXPECT_THROW(seq->SetValue(QVariant(qlonglong(-32769))), EnField);
  EXPECT_EQ(seq->AsInteger(), 0);  // a refused value leaves the one before
  // A LargeInt field also stores qlonglong, and it keeps 9999999999, which does not fit a 32-bit
  // int.
  codigo->SetAsInteger(7);
  EXPECT_EQ(codigo->Value(), QVariant(qlonglong(7)));
  codigo->SetValue(QVariant(qlonglong(9999999999LL)));
  EXPECT_EQ(codigo->AsLargeInt(), 9999999999LL);
}

// AsString is the text meant for machines: plain digits, a comma as decimal separator, no
// thousands grouping, and dates as dd/MM/yyyy.
TEST_F(TnFieldTest, AsStringGivesThePtBrFormsThatCallersPasteIntoSqlAndFilters) {
  Dados.Append();
  Campo("CODIGO")->SetValue(qint64(9999999999LL));
  Campo("TAXA")->SetAsFloat(1234567.0);
  // pt-BR input with a dot for grouping and a comma for decimals parses to 1234.5, which reads
  // back below as 1234,5.
  Campo("VALOR")->SetAsString(QStringLiteral("1.234,50"));
  Campo("DIA")->SetAsDate(QDate(2026, 3, 5));
  Campo("MOMENTO")->SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  EXPECT_EQ(Campo("CODIGO")->AsString(), QStringLiteral("9999999999"));
  EXPECT_EQ(Campo("TAXA")->AsString(), QStringLiteral("1234567"));  // no grouping, no exponent, no ",0"
  EXPECT_EQ(Campo("VALOR")->AsString(), QStringLiteral("1234,5"));  // comma, no grouping
  EXPECT_EQ(Campo("DIA")->AsString(), QStringLiteral("05/03/2026"));
  EXPECT_EQ(Campo("MOMENTO")->AsString(), QStringLiteral("05/03/2026"));  // midnight: no time
  Campo("MOMENTO")->SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 0)));
  // A moment with a time of day other than midnight gains the time as hh:mm:ss after the date.
  EXPECT_EQ(Campo("MOMENTO")->AsString(), QStringLiteral("05/03/2026 08:07:00"));
  Campo("TAXA")->SetAsFloat(-0.5);
  EXPECT_EQ(Campo("TAXA")->AsString(), QStringLiteral("-0,5"));
  // A null string field reads as a null QString, not as an error.
  EXPECT_EQ(Campo("NOME")->AsString(), QString());  // null
}

// Number masks such as #,##0.00 and 0000 and date masks such as MM/YYYY are rendered in pt-BR,
// with dots for grouping and a comma for decimals.
TEST_F(TnFieldTest, DisplayTextAppliesTheFormatLanguagesAndLeavesNullsEmpty) {
  Dados.Append();
  Campo("VALOR")->SetDisplayFormat(QStringLiteral("#,##0.00"));
  Campo("TAXA")->SetDisplayFormat(QStringLiteral("#,##0.00"));
  Campo("DIA")->SetDisplayFormat(QStringLiteral("MM/YYYY"));
  Campo("SEQ")->SetDisplayFormat(QStringLiteral("0000"));
  Campo("CODIGO")->SetDisplayFormat(QStringLiteral("0"));
  // A formatted field with no value shows empty text rather than a formatted zero.
  EXPECT_EQ(Campo("VALOR")->DisplayText(), QString());
  EXPECT_EQ(Campo("DIA")->DisplayText(), QString());

  // VALOR here takes dot-decimal text. Both this form and the pt-BR form used earlier parse.
  Campo("VALOR")->SetAsString(QStringLiteral("1234567.5"));
  Campo("TAXA")->SetAsFloat(1234.5);
  Campo("DIA")->SetAsDate(QDate(2026, 3, 5));
  Campo("SEQ")->SetAsInteger(7);
  Campo("CODIGO")->SetValue(qint64(9007199254740993LL));  // not a double: every digit must survive
  EXPECT_EQ(Campo("VALOR")->DisplayText(), QStringLiteral("1.234.567,50"));
  EXPECT_EQ(Campo("TAXA")->DisplayText(), QStringLiteral("1.234,50"));
  EXPECT_EQ(Campo("DIA")->DisplayText(), QStringLiteral("03/2026"));
  // The mask 0000 pads to four digits, so 7 shows as 0007.
  EXPECT_EQ(Campo("SEQ")->DisplayText(), QStringLiteral("0007"));
  // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The exact digits show the
  // integer never passed through floating point on its way to the mask 0.
  EXPECT_EQ(Campo("CODIGO")->DisplayText(), QStringLiteral("9007199254740993"));
  Campo("DIA")->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
  EXPECT_EQ(Campo("DIA")->DisplayText(), QStringLiteral("05/03/2026"));
  // A format with no digit placeholder shows itself.
  Campo("TAXA")->SetDisplayFormat(QStringLiteral("Tipo"));
  EXPECT_EQ(Campo("TAXA")->DisplayText(), QStringLiteral("Tipo"));
  // The display format never leaks into the text callers compute with.
  EXPECT_EQ(Campo("VALOR")->AsString(), QStringLiteral("1234567,5"));
  // Text, the editing form, ignores the display format as well.
  EXPECT_EQ(Campo("SEQ")->Text(), QStringLiteral("7"));
}

// ---- Events ------------------------------------------------------------------

TEST_F(TnFieldTest, OnGetTextReplacesBothTextsAndTellsWhichOneIsAsked) {
  // The handler receives the field and a flag: true when DisplayText is asked, false when Text is
  // asked. Its return value replaces that text.
  Dados.Append();
  TnField *obs = Campo("OBS");
  obs->SetAsString(QStringLiteral("linha um\r\nlinha dois"));
  obs->OnGetText = [](const TnField &f, bool exibir) {
    // "linha um" is exactly 8 characters, so left(8) cuts at the line break and the display shows
    // only the first line.
    return exibir ? f.AsString().left(8) : QStringLiteral("editar");
  };
  EXPECT_EQ(obs->DisplayText(), QStringLiteral("linha um"));
  EXPECT_EQ(obs->Text(), QStringLiteral("editar"));
  EXPECT_EQ(obs->AsString(), QStringLiteral("linha um\r\nlinha dois"));  // the value is untouched
}

// OnSetText intercepts SetText only. The handler must write the value itself, here upper-casing
// through SetAsString.
TEST_F(TnFieldTest, OnSetTextReplacesTheConversionOfTypedTextOnly) {
  Dados.Append();
  TnField *nome = Campo("NOME");
  nome->OnSetText = [](TnField &f, const QString &texto) { f.SetAsString(texto.toUpper()); };
  nome->SetText(QStringLiteral("maria"));
  EXPECT_EQ(nome->AsString(), QStringLiteral("MARIA"));
  nome->SetAsString(QStringLiteral("joão"));  // code assigning a value is not typed text
  EXPECT_EQ(nome->AsString(), QStringLiteral("joão"));
  // Without a handler typed text converts as AsString does.
  Campo("VALOR")->SetText(QStringLiteral("1.234,56"));
  // Value keeps the canonical dot-decimal text at the field's scale, so the input 1.234,56 is
  // stored as 1234.56.
  EXPECT_EQ(Campo("VALOR")->Value().toString(), QStringLiteral("1234.56"));
}

// SetAsInteger, SetText and Clear each fire OnChange once, and the handler already reads the new
// value. The cleared field reads as a null string.
TEST_F(TnFieldTest, OnChangeFiresAfterEveryWriteWithTheNewValueInPlace) {
  Dados.Append();
  TnField *seq = Campo("SEQ");
  QStringList vistos;
  seq->OnChange = [&vistos](TnField &f) { vistos << f.AsString(); };
  seq->SetAsInteger(3);
  seq->SetText(QStringLiteral("4"));
  seq->Clear();
  EXPECT_EQ(vistos, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QString()}));
}

// The write made inside the handler changes the value but does not fire OnChange again, so
// chamadas stays at 1.
TEST_F(TnFieldTest, OnChangeThatWritesItsOwnFieldDoesNotRecurse) {
  Dados.Append();
  TnField *nome = Campo("NOME");
  int chamadas = 0;
  nome->OnChange = [&chamadas](TnField &f) {
    ++chamadas;
    f.SetAsString(f.AsString().trimmed());
  };
  nome->SetAsString(QStringLiteral("  Ana "));
  EXPECT_EQ(nome->AsString(), QStringLiteral("Ana"));
  EXPECT_EQ(chamadas, 1);
  // A handler that raised once does not silence the next change.
  nome->OnChange = [&chamadas](TnField &) {
    ++chamadas;
    throw Exception(QStringLiteral("recusado"));
  };
  EXPECT_THROW(nome->SetAsString(QStringLiteral("B")), Exception);
  EXPECT_THROW(nome->SetAsString(QStringLiteral("C")), Exception);
  EXPECT_EQ(chamadas, 3);
}

// ---- Validation ----------------------------------------------------------------

TEST_F(TnFieldTest, RequiredRefusesNullAndBlankTextAndCanBeSwitchedAtRunTime) {
  // Required messages use DisplayLabel, not the field name NOME.
  Dados.Append();
  TnField *nome = Campo("NOME");
  nome->SetDisplayLabel(QStringLiteral("Mesmo Endereço"));
  EXPECT_NO_THROW(nome->Validar());
  nome->SetRequired(true);
  EXPECT_EQ(ErroDoCampo(nome, [&] { nome->Validar(); }), QStringLiteral("O campo Mesmo Endereço deve ser informado."));
  // Text made only of blanks counts as not informed, the same as null.
  nome->SetAsString(QStringLiteral("   "));
  EXPECT_EQ(ErroDoCampo(nome, [&] { nome->Validar(); }), QStringLiteral("O campo Mesmo Endereço deve ser informado."));
  nome->SetAsString(QStringLiteral("1"));
  EXPECT_NO_THROW(nome->Validar());
  nome->Clear();
  // The field is null again here. Validar passes only because Required is now off, which shows the
  // flag is read when Validar runs.
  nome->SetRequired(false);
  EXPECT_NO_THROW(nome->Validar());
  // A required number of zero is a value.
  Campo("SEQ")->SetRequired(true);
  Campo("SEQ")->SetAsInteger(0);
  EXPECT_NO_THROW(Campo("SEQ")->Validar());
}

// Bounds are inclusive, and CODIGO's maximum of 9999999999 lies beyond the 32-bit range.
TEST_F(TnFieldTest, RangeUsesTheConstraintMessageAndAcceptsItsBounds) {
  Dados.Append();
  TnField *codigo = Campo("CODIGO");
  codigo->SetDisplayLabel(QStringLiteral("Protocolo"));
  codigo->SetMinValue(1);
  codigo->SetMaxValue(qint64(9999999999LL));
  // With a constraint message set, that text replaces the default range message word for word.
  codigo->SetConstraintErrorMessage(QStringLiteral("Código de protocolo inválido!"));
  for (qint64 bom : {qint64(1), qint64(9999999999LL)}) {
    codigo->SetValue(bom);
    EXPECT_NO_THROW(codigo->Validar()) << bom;
  }
  // 0 and -5 fall below the minimum of 1, and 10000000000 exceeds the maximum by one.
  for (qint64 ruim : {qint64(0), qint64(10000000000LL), qint64(-5)}) {
    codigo->SetValue(ruim);
    EXPECT_EQ(ErroDoCampo(codigo, [&] { codigo->Validar(); }), QStringLiteral("Código de protocolo inválido!")) << ruim;
  }
  // The range message does not replace the required one.
  codigo->SetRequired(true);
  // A null required field reports the required message, not the range message, even when a
  // constraint message is set.
  codigo->Clear();
  EXPECT_EQ(ErroDoCampo(codigo, [&] { codigo->Validar(); }), QStringLiteral("O campo Protocolo deve ser informado."));
  // Without a message of its own the framework's names the field.
  TnField *seq = Campo("SEQ");
  seq->SetDisplayLabel(QStringLiteral("Seqüência"));
  seq->SetMinValue(1);
  seq->SetMaxValue(9999);
  // 10000 exceeds the maximum of 9999 by one.
  seq->SetAsInteger(10000);
  EXPECT_EQ(ErroDoCampo(seq, [&] { seq->Validar(); }),
            QStringLiteral("Valor fora do intervalo permitido para Seqüência."));
  seq->Clear();
  EXPECT_NO_THROW(seq->Validar());  // an empty optional field has no range to break
}

// MinValue is given as dot-decimal text. The comparison is on the exact decimal, so 0,01 passes
// and 0 fails with no rounding in between.
TEST_F(TnFieldTest, RangeOfDecimalsAndDatesComparesExactly) {
  Dados.Append();
  TnField *valor = Campo("VALOR");
  valor->SetMinValue(QStringLiteral("0.01"));
  valor->SetAsString(QStringLiteral("0,01"));
  EXPECT_NO_THROW(valor->Validar());
  valor->SetAsString(QStringLiteral("0"));
  EXPECT_THROW(valor->Validar(), EnField);
  TnField *dia = Campo("DIA");
  // Date bounds are inclusive too: the maximum day passes and the following day fails.
  dia->SetMaxValue(QDate(2026, 12, 31));
  dia->SetAsDate(QDate(2026, 12, 31));
  EXPECT_NO_THROW(dia->Validar());
  dia->SetAsDate(QDate(2027, 1, 1));
  EXPECT_THROW(dia->Validar(), EnField);
}

// Eleven characters in a size-10 field raise at once and leave the field null. The message cites
// the field name and the size.
TEST_F(TnFieldTest, TextLongerThanTheSizeIsRefusedWhenWrittenAndWhenTheSizeShrinks) {
  Dados.Append();
  TnField *nome = Campo("NOME");
  EXPECT_EQ(ErroDoCampo(nome, [&] { nome->SetAsString(QStringLiteral("12345678901")); }),
            QStringLiteral("O valor informado para NOME excede o tamanho máximo de 10 caracteres."));
  EXPECT_TRUE(nome->IsNull());
  nome->SetAsString(QStringLiteral("1234567890"));
  EXPECT_NO_THROW(nome->Validar());
  // SetSize leaves the stored ten characters in place without raising. The excess is reported by
  // the next Validar.
  nome->SetSize(5);
  EXPECT_THROW(nome->Validar(), EnField);
  // A memo has no limit.
  Campo("OBS")->SetAsString(QString(5000, u'x'));
  EXPECT_NO_THROW(Campo("OBS")->Validar());
}

// ---- Accessors -----------------------------------------------------------------

TEST_F(TnFieldTest, AsBooleanReadsOneAsTrueAndWritesOneOrZero) {
  // FLAG is a one-character fixed field used as a yes/no column.
  Dados.Append();
  TnField *flag = Campo("FLAG");
  EXPECT_FALSE(flag->AsBoolean());  // null
  flag->SetAsBoolean(true);
  EXPECT_EQ(flag->AsString(), QStringLiteral("1"));
  EXPECT_TRUE(flag->AsBoolean());
  flag->SetAsBoolean(false);
  EXPECT_EQ(flag->AsString(), QStringLiteral("0"));
  EXPECT_FALSE(flag->AsBoolean());
  // Any text field reads so, whatever its size.
  Campo("NOME")->SetAsString(QStringLiteral("1"));
  EXPECT_TRUE(Campo("NOME")->AsBoolean());
}

// Numeric setters on a text field store decimal text: SetAsInteger(2) stores "2", and
// SetAsFloat(1.5) stores "1,5" in pt-BR form, which AsFloat reads back.
TEST_F(TnFieldTest, NumberSettersOnTextFieldsWriteTheDecimalText) {
  Dados.Append();
  Campo("FLAG")->SetAsInteger(2);
  EXPECT_EQ(Campo("FLAG")->Value(), QVariant(QStringLiteral("2")));
  EXPECT_EQ(Campo("FLAG")->AsInteger(), 2);
  Campo("NOME")->SetAsFloat(1.5);
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("1,5"));
  EXPECT_DOUBLE_EQ(Campo("NOME")->AsFloat(), 1.5);
  // And the other way round: a numeric field takes the user's text.
  Campo("SEQ")->SetAsString(QStringLiteral(" 12 "));
  EXPECT_EQ(Campo("SEQ")->AsInteger(), 12);
  // Text that is not a number raises EnField instead of storing zero.
  EXPECT_THROW(Campo("SEQ")->SetAsString(QStringLiteral("doze")), EnField);
  EXPECT_THROW(Campo("SEQ")->SetAsInteger(40000), EnField);  // beyond a smallint
}

// Date fields store a QDate. The 23:59 time is dropped, and AsDateTime later reads the day back at
// midnight.
TEST_F(TnFieldTest, DateFieldsDropTheTimeAndReadPtBrText) {
  Dados.Append();
  Campo("DIA")->SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(23, 59)));
  EXPECT_EQ(Campo("DIA")->Value(), QVariant(QDate(2026, 3, 5)));
  Campo("DIA")->SetText(QStringLiteral("31/12/2026"));
  EXPECT_EQ(Campo("DIA")->AsDate(), QDate(2026, 12, 31));
  EXPECT_EQ(Campo("DIA")->AsDateTime(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
  // An impossible day such as 31 February is refused rather than rolled over into March.
  EXPECT_THROW(Campo("DIA")->SetText(QStringLiteral("31/02/2026")), EnField);
  // Empty text clears the field to null.
  Campo("DIA")->SetText(QString());
  EXPECT_TRUE(Campo("DIA")->IsNull());
}

// While inserting, OldValue is null even after a write. After Post and Edit it gives the posted
// value, and after the next Post it moves on to the newly posted value.
TEST_F(TnFieldTest, OldValueIsTheStoredValueWhileEditingAndNullWhileInserting) {
  Dados.Append();
  Campo("NOME")->SetAsString(QStringLiteral("Antigo"));
  EXPECT_TRUE(Campo("NOME")->OldValue().isNull());
  Dados.Post();
  Dados.Edit();
  Campo("NOME")->SetAsString(QStringLiteral("Novo"));
  EXPECT_EQ(Campo("NOME")->OldValue(), QVariant(QStringLiteral("Antigo")));
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Novo"));
  Dados.Post();
  EXPECT_EQ(Campo("NOME")->OldValue(), QVariant(QStringLiteral("Novo")));
}

// A null variant stores null, and the numeric getters read a null decimal as zero.
TEST_F(TnFieldTest, AsVariantAndValueAgreeAndNullsPassAsNulls) {
  Dados.Append();
  Campo("VALOR")->SetAsVariant(QVariant());
  EXPECT_TRUE(Campo("VALOR")->IsNull());
  EXPECT_EQ(Campo("VALOR")->AsFloat(), 0.0);
  EXPECT_EQ(Campo("VALOR")->AsInteger(), 0);
  Campo("VALOR")->SetAsVariant(12);
  EXPECT_EQ(Campo("VALOR")->AsVariant(), Campo("VALOR")->Value());
  // An int 12 written as a variant is stored as canonical text at scale 2, "12.00", and AsVariant
  // returns the same thing as Value.
  EXPECT_EQ(Campo("VALOR")->Value(), QVariant(QStringLiteral("12.00")));
}

// Expressions follow SQL literal rules: quoted text loses its outer quotes, a doubled quote
// becomes one, and numbers use a dot as decimal separator.
TEST_F(TnFieldTest, DefaultExpressionWritesTheUnquotedValueIntoEmptyFieldsOnly) {
  Dados.Append();
  Campo("FLAG")->SetDefaultExpression(QStringLiteral("'2'"));
  Campo("SEQ")->SetDefaultExpression(QStringLiteral("1"));
  Campo("NOME")->SetDefaultExpression(QStringLiteral("'D''Ávila'"));
  Campo("TAXA")->SetDefaultExpression(QStringLiteral("1.500"));  // SQL-like: one and a half
  Campo("OBS")->SetDefaultExpression(QStringLiteral("'padrão'"));
  // OBS already holds a value, so its default must be skipped.
  Campo("OBS")->SetAsString(QStringLiteral("já escrito"));
  int mudancas = 0;
  // The counter is attached to every field and then reset, so only writes made by AplicarPadrao
  // could raise it.
  for (int i = 0; i < Dados.FieldCount(); ++i) Dados.Fields(i)->OnChange = [&mudancas](TnField &) { ++mudancas; };
  mudancas = 0;
  for (int i = 0; i < Dados.FieldCount(); ++i) Dados.Fields(i)->AplicarPadrao();
  EXPECT_EQ(Campo("FLAG")->Value(), QVariant(QStringLiteral("2")));
  EXPECT_EQ(Campo("SEQ")->Value(), QVariant(qlonglong(1)));
  EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("D'Ávila"));
  EXPECT_DOUBLE_EQ(Campo("TAXA")->AsFloat(), 1.5);
  EXPECT_EQ(Campo("OBS")->AsString(), QStringLiteral("já escrito"));
  // VALOR has no expression and stays null.
  EXPECT_TRUE(Campo("VALOR")->IsNull());
  // Defaults are applied silently: none of these writes fires OnChange.
  EXPECT_EQ(mudancas, 0);
}

TEST_F(TnFieldTest, DecimalAmountsSumWithoutBinaryDrift) {
  // AdicionarCampo adds a field built outside the definitions and returns it. The cast checks that
  // it came back as the BCD field.
  auto *valor = dynamic_cast<TnFMTBCDField *>(
      Dados.AdicionarCampo(std::make_unique<TnFMTBCDField>(&Dados, QStringLiteral("TOTAL"), 18, 2)));
  ASSERT_NE(valor, nullptr);
  // A thousand rows of 0.1 would drift if summed as doubles. Stored as decimals, they add up to
  // exactly 100.00.
  for (int i = 0; i < 1000; ++i) {
    Dados.Append();
    valor->SetAsFloat(0.1);
    Dados.Post();
  }
  Dados.Append();
  valor->SetAsFloat(0.1 + 0.2);  // 0.30000000000000004 in binary
  EXPECT_EQ(valor->Value(), QVariant(QStringLiteral("0.30")));
  Dados.Post();
  // TnDecimal(0, 2) is zero at scale 2. The loop walks all 1001 rows from First to Eof: 1000 ×
  // 0.10 + 0.30 = 100.30.
  TnDecimal soma(0, 2);
  for (Dados.First(); !Dados.Eof(); Dados.Next()) soma = soma + valor->AsDecimal();
  EXPECT_EQ(soma.Texto(), QStringLiteral("100.30"));
  valor->SetDisplayFormat(QStringLiteral("#,##0.00"));
  Dados.Edit();
  // 123456789012345678 at scale 2 is 1234567890123456.78, all 18 digits of precision, grouped in
  // thousands by the mask.
  valor->SetAsDecimal(TnDecimal(123456789012345678LL, 2));
  EXPECT_EQ(valor->DisplayText(), QStringLiteral("1.234.567.890.123.456,78"));
  valor->SetAsString(QStringLiteral("2,675"));  // half away from zero at the scale
  EXPECT_EQ(valor->AsString(), QStringLiteral("2,68"));
}

// Amounts come from the database and from other fields already in the form
// the fields keep; every other form is read, rounded and written anew, and
// both ways give the same text.
TEST(TnFieldConverterPara, DecimalTextsComeOutInTheKeptFormWhicheverFormTheyCameIn) {
  // Calls the static conversion directly with a field type, precision, scale and field label. The
  // default precision and scale match VALOR.
  auto converter = [](const char *texto, int precisao = 18, int escala = 2) {
    return TnField::ConverterPara(QString::fromLatin1(texto), TnFieldType::FMTBcd, precisao, escala,
                                  QStringLiteral("Valor"))
        .toString();
  };
  // Texts already in the kept form pass unchanged, up to the maximum of 16 whole digits and 2
  // decimals.
  for (const char *mantido : {"12.50", "-12.50", "0.00", "0.05", "-0.05", "1234567890123456.78"})
    EXPECT_EQ(converter(mantido), QLatin1String(mantido));
  // Negative zero normalises to 0.00.
  EXPECT_EQ(converter("-0.00"), QStringLiteral("0.00"));
  // Leading zeros are dropped and a short scale is padded. Extra decimals are rounded, so 12.506
  // becomes 12.51.
  EXPECT_EQ(converter("007.10"), QStringLiteral("7.10"));
  EXPECT_EQ(converter("12.5"), QStringLiteral("12.50"));
  EXPECT_EQ(converter("12.506"), QStringLiteral("12.51"));
  EXPECT_EQ(converter("12"), QStringLiteral("12.00"));
  // A leading blank, a comma decimal and a leading plus sign are all accepted.
  EXPECT_EQ(converter(" 12.50"), QStringLiteral("12.50"));
  EXPECT_EQ(converter("12,50"), QStringLiteral("12.50"));
  EXPECT_EQ(converter("+12.50"), QStringLiteral("12.50"));
  EXPECT_THROW(converter("12345678901234567.00"), EnField);  // 17 whole digits where 16 fit
  // Precision 5 with scale 2 leaves three whole digits, so 999.99 fits and 1000.00 does not.
  EXPECT_EQ(converter("999.99", 5, 2), QStringLiteral("999.99"));
  EXPECT_THROW(converter("1000.00", 5, 2), EnField);
  EXPECT_THROW(converter("999.995", 5, 2), EnField);  // rounds up into a fourth whole digit
  // Trailing characters are refused rather than read as 12.5.
  EXPECT_THROW(converter("12.5x"), EnField);
  // At scale 0 the kept form has no decimal point, and negative zero becomes 0.
  EXPECT_EQ(converter("12", 18, 0), QStringLiteral("12"));
  EXPECT_EQ(converter("-0", 18, 0), QStringLiteral("0"));
  EXPECT_EQ(converter("-12", 18, 0), QStringLiteral("-12"));
}

// A local-time moment passes unchanged. A UTC moment keeps its 9:30 clock reading but comes back
// labelled as local time rather than shifted by the offset. An invalid QDateTime becomes null.
TEST(TnFieldConverterPara, MomentsOfTheLocalClockPassAndOthersAreReadAsTheLocalClock) {
  const QDateTime local(QDate(2026, 11, 30), QTime(9, 30));
  const QVariant lido = TnField::ConverterPara(local, TnFieldType::DateTime, 0, 0, QStringLiteral("Momento"));
  EXPECT_EQ(lido.toDateTime(), local);
  EXPECT_EQ(lido.toDateTime().timeSpec(), Qt::LocalTime);
  const QDateTime utc(QDate(2026, 11, 30), QTime(9, 30), Qt::UTC);
  const QDateTime convertido =
      TnField::ConverterPara(utc, TnFieldType::DateTime, 0, 0, QStringLiteral("Momento")).toDateTime();
  EXPECT_EQ(convertido.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(convertido.time(), QTime(9, 30));  // the wall clock kept
  EXPECT_TRUE(TnField::ConverterPara(QDateTime(), TnFieldType::DateTime, 0, 0, QStringLiteral("Momento")).isNull());
}

// No Append is needed: width and alignment belong to the field, not to a row. The string field's
// width defaults to its size of 10 and it aligns left, while the decimal aligns right.
TEST_F(TnFieldTest, DisplayWidthAndAlignmentDefaultByTypeUntilSet) {
  EXPECT_EQ(Campo("NOME")->DisplayWidth(), 10);
  EXPECT_EQ(Campo("NOME")->Alignment(), TnAlignment::Left);
  EXPECT_EQ(Campo("VALOR")->Alignment(), TnAlignment::Right);
  // Explicit settings override the type defaults.
  Campo("VALOR")->SetAlignment(TnAlignment::Center);
  Campo("VALOR")->SetDisplayWidth(15);
  EXPECT_EQ(Campo("VALOR")->Alignment(), TnAlignment::Center);
  EXPECT_EQ(Campo("VALOR")->DisplayWidth(), 15);
}

// ---- Value lists of the editor definition ---------------------------------------

TEST_F(TnFieldTest, DefinitionTextHandlersShowCaptionsAndStoreValues) {
  // SetNomesValores takes caption=value pairs, and LigarTextos links them to the texts. SetText
  // then maps a caption to its value, and both display texts map the value back to its caption.
  Dados.Append();
  TnField *forma = Campo("NOME");
  TnDefinicao &def = forma->Definicao();
  def.SetNomesValores(
      {QStringLiteral("Retirado=1"), QStringLiteral("Entregue em Mãos=2"), QStringLiteral("Entregue via Internet=3")});
  def.LigarTextos();
  forma->SetText(QStringLiteral("entregue em mãos"));  // any letter case
  EXPECT_EQ(forma->Value(), QVariant(QStringLiteral("2")));
  EXPECT_EQ(forma->DisplayText(), QStringLiteral("Entregue em Mãos"));
  EXPECT_EQ(forma->Text(), QStringLiteral("Entregue em Mãos"));
  forma->SetText(QStringLiteral("3"));  // a value typed as it stands
  EXPECT_EQ(forma->AsString(), QStringLiteral("3"));
  // Text that matches neither a caption nor a value is refused, and the previous value stays.
  EXPECT_EQ(ErroDoCampo(forma, [&] { forma->SetText(QStringLiteral("Correio")); }),
            QStringLiteral("'Correio' não é um valor válido para o campo NOME."));
  EXPECT_EQ(forma->AsString(), QStringLiteral("3"));
  // Blank text clears the field, and the display is then empty.
  forma->SetText(QStringLiteral(" "));
  EXPECT_TRUE(forma->IsNull());
  EXPECT_EQ(forma->DisplayText(), QString());
  // A value the list lacks shows as it is.
  forma->SetAsString(QStringLiteral("9"));
  EXPECT_EQ(forma->DisplayText(), QStringLiteral("9"));
}

// On an integer field the mapped value is stored as a number.
TEST_F(TnFieldTest, ValueListsWorkOnIntegerFieldsAndCheckLists) {
  Dados.Append();
  TnField *seq = Campo("SEQ");
  seq->Definicao().SetNomesValores({QStringLiteral("Interno=1"), QStringLiteral("Externo=2")});
  seq->Definicao().LigarTextos();
  seq->SetText(QStringLiteral("Externo"));
  EXPECT_EQ(seq->AsInteger(), 2);
  EXPECT_EQ(seq->DisplayText(), QStringLiteral("Externo"));

  TnField *meses = Campo("OBS");
  TnDefinicao &def = meses->Definicao();
  // A CheckList takes several captions separated by ';', ignores the blanks around them, and
  // stores their values joined by ';' in the same order.
  def.SetTipoControle(TnTipoControle::CheckList);
  def.SetNomesValores({QStringLiteral("Janeiro=1"), QStringLiteral("Abril=4"), QStringLiteral("Julho=7"),
                       QStringLiteral("Outubro=10")});
  def.LigarTextos();
  meses->SetText(QStringLiteral("Janeiro;Abril; Outubro"));
  EXPECT_EQ(meses->AsString(), QStringLiteral("1;4;10"));
  EXPECT_EQ(meses->DisplayText(), QStringLiteral("Janeiro;Abril;Outubro"));
  EXPECT_EQ(def.NomeDoValor(QStringLiteral("7")), QStringLiteral("Julho"));
  // ValorDoNome ignores case and returns a null string for an unknown caption.
  EXPECT_EQ(def.ValorDoNome(QStringLiteral("julho")), QStringLiteral("7"));
  EXPECT_EQ(def.ValorDoNome(QStringLiteral("Maio")), QString());
}

TEST(TnDefinicao, OwnPropertiesAndEventsKeepWhatTheModuleSet) {
  // A field constructed directly, with no dataset, still has its editor definition, and the
  // definition points back to it.
  TnField campo(nullptr, QStringLiteral("X"), TnFieldType::Integer);
  TnDefinicao &def = campo.Definicao();
  EXPECT_EQ(def.Campo(), &campo);
  // Property names are kept once regardless of case: adding VISIBLE after Visible leaves one
  // entry, and the lookup ignores case.
  def.AdicionarPropriedadePropria(QStringLiteral("Visible"));
  def.AdicionarPropriedadePropria(QStringLiteral("VISIBLE"));
  EXPECT_EQ(def.PropriedadesProprias().size(), 1);
  EXPECT_TRUE(def.PropriedadePropria(QStringLiteral("visible")));
  EXPECT_FALSE(def.PropriedadePropria(QStringLiteral("Hint")));
  QStringList eventos;
  def.OnExit = [&](TnField &f) { eventos << QStringLiteral("exit ") + f.FieldName(); };
  def.OnButtonClick = [&](TnField &) { eventos << QStringLiteral("button"); };
  // Each handler is called with the field that owns the definition.
  def.Exit();
  def.ButtonClick();
  def.Change();  // no handler: nothing happens
  EXPECT_EQ(eventos, (QStringList{QStringLiteral("exit X"), QStringLiteral("button")}));
  // The definition text is cut to 255 characters.
  def.SetTextoDefinicao(QString(300, u'a'));
  EXPECT_EQ(def.TextoDefinicao().size(), 255);
}

// ---- Formats the fields rely on ----------------------------------------------

TEST(ArredondamentoBancario, HalvesGoToTheEvenNeighbour) {
  // Ties go to the even integer for both signs, and anything off the tie goes to the nearer
  // integer.
  EXPECT_EQ(nArredondarBancario(2.5), 2);
  EXPECT_EQ(nArredondarBancario(3.5), 4);
  EXPECT_EQ(nArredondarBancario(-2.5), -2);
  EXPECT_EQ(nArredondarBancario(-3.5), -4);
  EXPECT_EQ(nArredondarBancario(2.4999), 2);
  EXPECT_EQ(nArredondarBancario(2.5001), 3);
  EXPECT_EQ(nArredondarBancario(-0.4), 0);
  // Large values follow the same rule: 9999999999 is odd, so 9999999999.5 goes up to 10000000000.
  EXPECT_EQ(nArredondarBancario(9999999999.5), 10000000000LL);
}

TEST(ArredondamentoBancario, MonthsBetweenCountsJanuaryToDecemberAsTwelve) {
  // Both ends of the span count, so the first of January through the last of December in one year
  // gives 12, not 11.
  EXPECT_EQ(MonthsBetweenInclusive(QDate(2026, 1, 1), QDate(2026, 12, 31)), 12);
}
