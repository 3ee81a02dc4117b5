// The five formula functions as a sheet calls them: by name through the
// spreadsheet's repository, where the library put them when it loaded.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <limits>

#include "nBancoTeste_U.h"
#include "nDMPlanilha_U.h"
#include "nException_U.h"
#include "nFormatos_U.h"
#include "nOPlanilha_U.h"
#include "nPacotes_U.h"
#include "nPlanilha_U.h"

namespace {

// What a cell shows after a call: its text, or the error code.
struct TnCelula {
  // The call's result; a failed call is expected to leave it null, which Erro checks.
  QVariant Valor;
  // Starts as no error; Calcular always fills it from the result's own code.
  int Erro = nErroFormulaNenhum;
};

// Wraps the parameters in a token, binds the result to the optional formula that gerEMP and gerPAG
// walk for their sheet, and has the repository evaluate the function by name; an unknown name
// records a failure but still returns whatever the result holds.
TnCelula Calcular(const QString &funcao, const QVariantList &parametros, TnFormulaPlanilha *formula = nullptr) {
  TnTokenFormula token{parametros};
  // A null formula means the call has no sheet; gerEMP and gerPAG then give their fallback texts.
  TnResultadoFormula resultado(formula);
  // Avaliar returns false only when no function of that name is registered.
  if (!dxSpreadSheetFunctionsRepository()->Avaliar(funcao, resultado, &token))
    ADD_FAILURE() << "função não registrada: " << funcao.toStdString();
  return {resultado.Valor(), resultado.Erro()};
}

// The text of a call that must succeed, as a std::string for readable failures.
std::string Texto(const QString &funcao, const QVariantList &parametros, TnFormulaPlanilha *formula = nullptr) {
  const TnCelula celula = Calcular(funcao, parametros, formula);
  // The checks record failures without stopping, so the text is returned for comparison either
  // way.
  EXPECT_EQ(celula.Erro, nErroFormulaNenhum) << funcao.toStdString();
  EXPECT_EQ(celula.Valor.typeId(), QMetaType::QString) << funcao.toStdString();
  return celula.Valor.toString().toStdString();
}

int Erro(const QString &funcao, const QVariantList &parametros, TnFormulaPlanilha *formula = nullptr) {
  const TnCelula celula = Calcular(funcao, parametros, formula);
  // Only the error code is returned; the caller compares it against the error it expects.
  EXPECT_TRUE(celula.Valor.isNull()) << "a failed call shows no text";
  return celula.Erro;
}

// The registered names, in the order the repository's Nomes() is expected to list them.
const QString kEmp = QStringLiteral("gerEMP");
const QString kPag = QStringLiteral("gerPAG");
const QString kData = QStringLiteral("FORMATARDATAHORA");
const QString kNum = QStringLiteral("FMTNUM");
const QString kRept = QStringLiteral("REPT");

// Monday 02/03/2026 14:05:09.007 as the sheet's day count.
double Momento() { return DateTimeToFloat(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9, 7))); }

}  // namespace

// --- Registration ------------------------------------------------------------

TEST(FuncoesPlanilhaRegistro, TheLibraryAddsTheFiveFunctionsWithTheirTokensAndParameters) {
  const TnRepositorioFuncoesPlanilha &repositorio = *dxSpreadSheetFunctionsRepository();
  // Exactly these five names, in this order, with nothing else registered.
  EXPECT_EQ(repositorio.Nomes(), QStringList({kEmp, kPag, kData, kNum, kRept}));
  struct Esperado {
    QString Nome;
    int Token;
    int Quantidade;
  };
  // The expected token and parameter count of each function, taken as given.
  for (const Esperado &e : {Esperado{kEmp, 2054, 2}, Esperado{kPag, 2059, 0}, Esperado{kData, 2060, 2},
                            Esperado{kNum, 2075, 2}, Esperado{kRept, 2061, 2}}) {
    SCOPED_TRACE(e.Nome.toStdString());
    const TnFuncaoPlanilha *funcao = repositorio.Encontrar(e.Nome);
    ASSERT_NE(funcao, nullptr);
    EXPECT_EQ(repositorio.EncontrarPorToken(e.Token), funcao);
    EXPECT_EQ(funcao->TipoResultado, 0);
    EXPECT_EQ(funcao->TipoFuncao, 0);
    ASSERT_TRUE(funcao->InfoParametros);
    // Both are seeded with values no function reports, so the check proves the callback overwrites
    // them; if it appended instead of replacing, tipos would still start with 9.
    int quantidade = -1;
    QList<int> tipos{9};
    funcao->InfoParametros(quantidade, tipos);
    EXPECT_EQ(quantidade, e.Quantidade);
    // One type code per parameter, every one 3; gerPAG reports an empty list.
    EXPECT_EQ(tipos, QList<int>(e.Quantidade, 3));
  }
}

TEST(FuncoesPlanilhaRegistro, OpeningTheLibraryAgainAddsNothingAndUnloadingItTakesNothingAway) {
  const int antes = dxSpreadSheetFunctionsRepository()->Count();
  {
    // A second package set loading the same library must find the functions already registered and
    // add none.
    TnPacotes outro;
    ASSERT_TRUE(outro.AbrirPacote(QStringLiteral("mVoxPkDevExpress")));
    EXPECT_EQ(dxSpreadSheetFunctionsRepository()->Count(), antes);
    // Unloading this second set must leave the functions that the first load registered.
    outro.DescarregarPacotes();
  }
  // Registering directly again is also a no-op on the count.
  nRegistrarFuncoesPlanilha();
  EXPECT_EQ(dxSpreadSheetFunctionsRepository()->Count(), antes);
  // After all this the functions still evaluate.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("-"), 3}), "---");
}

// --- REPT --------------------------------------------------------------------

TEST(FuncaoREPT, CountIsRoundedHalfToEvenAndNothingIsRepeatedForZeroNegativeOrMissingCounts) {
  // A missing count counts 0, so the text appears no times.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab")}), "");  // not the text once
  // Half to even: 2.5 rounds to 2 and 3.5 to 4, while 2.6 rounds up to 3.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), 2.5}), "abab");
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), 3.5}), "abababab");
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), 2.6}), "ababab");
  // 0.5 rounds to the even 0.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), 0.5}), "");
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), 0}), "");
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), -1}), "");
  // Negative infinity is just a negative count, so the result is empty text and not the error that
  // positive infinity gives.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), -std::numeric_limits<double>::infinity()}), "");
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ab"), QVariant()}), "");  // an empty cell counts 0
  // With no arguments, both the text and the count are empty.
  EXPECT_EQ(Texto(kRept, {}), "");
}

TEST(FuncaoREPT, NumbersRepeatTheirTextAndATextCountIsReadAsANumber) {
  // A number argument is first turned into its text, 7 into "7".
  EXPECT_EQ(Texto(kRept, {7, 3}), "777");
  // Numbers take the locale's decimal comma: 1.5 becomes "1,5".
  EXPECT_EQ(Texto(kRept, {1.5, 2}), "1,51,5");
  // The count text is trimmed before it is read, and multi-byte characters repeat whole.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("ção"), QStringLiteral(" 2 ")}), "çãoção");
  // "2,5" is read with the decimal comma as 2.5, which rounds half to even to 2.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("x"), QStringLiteral("2,5")}), "xx");
  // A count text that is no number, or NaN, gives the value error.
  EXPECT_EQ(Erro(kRept, {QStringLiteral("x"), QStringLiteral("duas")}), nErroFormulaValor);
  EXPECT_EQ(Erro(kRept, {QStringLiteral("x"), std::numeric_limits<double>::quiet_NaN()}), nErroFormulaValor);
}

TEST(FuncaoREPT, AResultLongerThanACellHoldsIsTheValueErrorInsteadOfExhaustingMemory) {
  // The limit is inclusive: exactly nMaxTextoCelula characters are allowed.
  EXPECT_EQ(Texto(kRept, {QStringLiteral("a"), nMaxTextoCelula}).size(), size_t(nMaxTextoCelula));
  EXPECT_EQ(Erro(kRept, {QStringLiteral("a"), nMaxTextoCelula + 1}), nErroFormulaValor);
  // The limit applies to text length times count: 2 × (nMaxTextoCelula / 2 + 1) exceeds it whether
  // the limit is odd or even.
  EXPECT_EQ(Erro(kRept, {QStringLiteral("ab"), nMaxTextoCelula / 2 + 1}), nErroFormulaValor);
  // Huge and infinite counts are refused with the error.
  EXPECT_EQ(Erro(kRept, {QStringLiteral("ab"), 1e12}), nErroFormulaValor);
  EXPECT_EQ(Erro(kRept, {QStringLiteral("ab"), 1e300}), nErroFormulaValor);
  EXPECT_EQ(Erro(kRept, {QStringLiteral("ab"), std::numeric_limits<double>::infinity()}), nErroFormulaValor);
  // Nothing to repeat is nothing, however many times.
  EXPECT_EQ(Texto(kRept, {QString(), 1e300}), "");
}

// --- FMTNUM ------------------------------------------------------------------

TEST(FuncaoFMTNUM, NineMasksGiveExactlyWhatTheSameHashMasksGive) {
  const QStringList mascaras{QStringLiteral("999.99"),       QStringLiteral("9,999.99"), QStringLiteral("9,990.00"),
                             QStringLiteral("99.9E+99"),      QStringLiteral("999;(999);'-'"),
                             QStringLiteral("'Nº '9999"),     QStringLiteral("0.9999")};
  const QVariantList valores{0, 1.5, -1234.567, 1234567.891, 0.004, 98765.4321, -0.5};
  // Taken by value so replace can edit this copy without touching the list.
  for (QString mascara : mascaras) {
    for (const QVariant &valor : valores) {
      const std::string comNove = Texto(kNum, {valor, mascara});
      // replace edits mascara in place and returns it.
      EXPECT_EQ(comNove, Texto(kNum, {valor, mascara.replace(u'9', u'#')}))
          << mascara.toStdString() << " " << valor.toString().toStdString();
    }
  }
  // Dot grouping and decimal comma: 1234.5 becomes "1.234,50".
  EXPECT_EQ(Texto(kNum, {1234.5, QStringLiteral("9,990.00")}), "1.234,50");
  // The leading optional digit drops the zero before the comma.
  EXPECT_EQ(Texto(kNum, {0.5, QStringLiteral("9.99")}), ",5");
}

TEST(FuncaoFMTNUM, WithoutAFormatTheNumberTakesItsGeneralForm) {
  EXPECT_EQ(Texto(kNum, {1234.5}), "1234,5");
  EXPECT_EQ(Texto(kNum, {1234.5, QString()}), "1234,5");
  // The general form keeps 15 significant digits: 2/3 gives 0,666666666666667.
  EXPECT_EQ(Texto(kNum, {2.0 / 3.0}), "0,666666666666667");
  // Large and tiny values switch to an exponent with no plus sign or padding.
  EXPECT_EQ(Texto(kNum, {1e20}), "1E20");
  EXPECT_EQ(Texto(kNum, {-0.00001}), "-1E-5");
  EXPECT_EQ(Texto(kNum, {1234567}), "1234567");
}

TEST(FuncaoFMTNUM, EachSpecifierFamilyOfTheNumberFormat) {
  // Digits always shown and shown when significant.
  EXPECT_EQ(Texto(kNum, {42, QStringLiteral("00000")}), "00042");
  EXPECT_EQ(Texto(kNum, {0.5, QStringLiteral("#.##")}), ",5");
  // The decimal point and thousands grouping, in the locale's separators.
  EXPECT_EQ(Texto(kNum, {1.5, QStringLiteral("0.000")}), "1,500");
  // One comma in the mask groups every three integer digits.
  EXPECT_EQ(Texto(kNum, {1234567.891, QStringLiteral("#,##0.00")}), "1.234.567,89");
  EXPECT_EQ(Texto(kNum, {2.675, QStringLiteral("0.00")}), "2,68");  // half away from zero at the digit shown
  // Exponents.
  EXPECT_EQ(Texto(kNum, {12345, QStringLiteral("0.00E+00")}), "1,23E+04");
  // E- signs only negative exponents, and a single 0 gives no padding.
  EXPECT_EQ(Texto(kNum, {12345, QStringLiteral("0.0E-0")}), "1,2E4");
  EXPECT_EQ(Texto(kNum, {0.000123, QStringLiteral("0.00E-00")}), "1,23E-04");
  // Quoted text.
  EXPECT_EQ(Texto(kNum, {1234.5, QStringLiteral("'R$ '#,##0.00")}), "R$ 1.234,50");
  // Double quotes do the same, so the specifiers 0#,.; inside are copied and only the last 0
  // formats the 5.
  EXPECT_EQ(Texto(kNum, {5, QStringLiteral("\"0#,.;\"0")}), "0#,.;5");
  // Sections for positive, negative and zero values.
  const QString secoes = QStringLiteral("0.00;(0.00);'zero'");
  EXPECT_EQ(Texto(kNum, {5, secoes}), "5,00");
  // The negative section formats the absolute value and shows no minus of its own.
  EXPECT_EQ(Texto(kNum, {-5, secoes}), "(5,00)");
  EXPECT_EQ(Texto(kNum, {0, secoes}), "zero");
  // An empty negative section falls back to the first one with a minus sign.
  EXPECT_EQ(Texto(kNum, {-1.5, QStringLiteral("0.0;;'Z'")}), "-1,5");
}

TEST(FuncaoFMTNUM, AValueTextIsReadAsTypedAndATextThatIsNoNumberIsTheValueError) {
  // Value text is read in the locale: dot as grouping and comma as decimal, so "1.234,5" is
  // 1234.5.
  EXPECT_EQ(Texto(kNum, {QStringLiteral("1.234,5"), QStringLiteral("0.00")}), "1234,50");
  EXPECT_EQ(Texto(kNum, {QStringLiteral(" -0,5 "), QStringLiteral("0.0")}), "-0,5");
  EXPECT_EQ(Texto(kNum, {QVariant(), QStringLiteral("0.00")}), "0,00");  // an empty cell is 0
  // true counts as 1.
  EXPECT_EQ(Texto(kNum, {true, QStringLiteral("0")}), "1");
  EXPECT_EQ(Texto(kNum, {3, 0}), "3");  // a number as the format is its text
  // Unlike an empty cell, an empty text is not read as 0 and gives the error.
  for (const QString &texto : {QStringLiteral("abc"), QString(), QStringLiteral("1,2,3"), QStringLiteral("12 kg")})
    EXPECT_EQ(Erro(kNum, {texto, QStringLiteral("0.00")}), nErroFormulaValor) << texto.toStdString();
  EXPECT_EQ(Erro(kNum, {}), nErroFormulaValor);  // nothing to format
}

// --- FORMATARDATAHORA --------------------------------------------------------

TEST(FuncaoFORMATARDATAHORA, EachSpecifierFamilyOfTheDateTimeFormat) {
  const double momento = Momento();
  struct Caso {
    const char *Formato;
    const char *Texto;
  };
  for (const Caso &c : {
           // Single d and m print without padding.
           Caso{"d/m/yy", "2/3/26"},
           Caso{"dd/mm/yyyy", "02/03/2026"},
           Caso{"DD/MM/YYYY", "02/03/2026"},
           Caso{"ddd, dddd", "seg, segunda-feira"},
           Caso{"mmm mmmm", "mar março"},
           Caso{"hh:mm", "14:05"},  // mm after an hour is the minutes
           Caso{"h:n:s", "14:5:9"},
           Caso{"hh:nn:ss.zzz", "14:05:09.007"},
           Caso{"h:nn am/pm", "2:05 pm"},
           Caso{"hh AM/PM", "02 PM"},
           Caso{"'dia' d 'de' mmmm", "dia 2 de março"},
           Caso{"\"hh\" hh", "hh 14"},
       }) {
    // The cases are written as UTF-8 char literals, hence the conversion.
    EXPECT_EQ(Texto(kData, {momento, QString::fromUtf8(c.Formato)}), c.Texto) << c.Formato;
  }
}

TEST(FuncaoFORMATARDATAHORA, WithoutAFormatTheShortDateAndTheLongTimeUnlessTheValueHasNoTime) {
  // Without a format the call gives the short date and the long time.
  EXPECT_EQ(Texto(kData, {Momento()}), "02/03/2026 14:05:09");
  EXPECT_EQ(Texto(kData, {Momento(), QString()}), "02/03/2026 14:05:09");
  // A whole day count, Momento's date with no time, gives the date alone.
  EXPECT_EQ(Texto(kData, {46083}), "02/03/2026");
  // Day 0 is 30/12/1899.
  EXPECT_EQ(Texto(kData, {0}), "30/12/1899");
  // The whole part counts back to 29/12/1899, and the fraction 0.25 is still read as 06:00 from
  // that day's midnight.
  EXPECT_EQ(Texto(kData, {-1.25, QStringLiteral("dd/mm/yyyy hh:nn")}), "29/12/1899 06:00");
}

// A format that repeats one character a hundred thousand times (text, not
// a date code) is read in one pass: the sheet gets the text at once. The
// bound is loose; reading the run again at each character took seconds.
TEST(FuncaoFORMATARDATAHORA, AHundredThousandRepeatedCharactersAreFormattedAtOnce) {
  // The zeros are not date codes, so they are copied as they are.
  const QString formato(100000, u'0');
  QElapsedTimer relogio;
  relogio.start();
  const std::string texto = Texto(kData, {Momento(), formato});
  EXPECT_LT(relogio.elapsed(), 2000);
  EXPECT_EQ(texto, formato.toStdString());
  // Each slash is copied as the locale's date separator, and yyyy is still read after the long
  // run.
  EXPECT_EQ(Texto(kData, {Momento(), QString(100000, u'/') + QStringLiteral("yyyy")}),
            (QString(100000, u'/') + QStringLiteral("2026")).toStdString());
}

TEST(FuncaoFORMATARDATAHORA, ValueTextsDatesAndTheLimitsOfTheCalendar) {
  // Value text is read with the decimal comma: 46083,5 is noon on that day.
  EXPECT_EQ(Texto(kData, {QStringLiteral("46083,5"), QStringLiteral("dd/mm hh:nn")}), "02/03 12:00");
  // QDate and QDateTime values are accepted directly, keeping their time.
  EXPECT_EQ(Texto(kData, {QDate(2026, 12, 31), QStringLiteral("dd/mm/yyyy")}), "31/12/2026");
  EXPECT_EQ(Texto(kData, {QDateTime(QDate(2026, 1, 5), QTime(8, 30)), QStringLiteral("hh:nn")}), "08:30");
  // The last and the first days the calendar accepts, 31/12/9999 and 01/01/0100.
  EXPECT_EQ(Texto(kData, {2958465, QStringLiteral("dd/mm/yyyy")}), "31/12/9999");
  EXPECT_EQ(Texto(kData, {-657434, QStringLiteral("dd/mm/yyyy")}), "01/01/0100");
  // One day past either end, a huge value, NaN, a word, and even a text written as a date are all
  // refused, since value text is read only as a number.
  for (const QVariant &valor :
       {QVariant(2958466), QVariant(-657435), QVariant(1e300), QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(QStringLiteral("ontem")), QVariant(QStringLiteral("02/03/2026"))})
    EXPECT_EQ(Erro(kData, {valor, QStringLiteral("dd/mm/yyyy")}), nErroFormulaValor) << valor.toString().toStdString();
  EXPECT_EQ(Erro(kData, {}), nErroFormulaValor);
}

// --- gerEMP and gerPAG -------------------------------------------------------

namespace {

// A sheet's formula: cell -> spreadsheet control -> `dono`.
struct TnFolha {
  // The members are built in declaration order, so controle exists before celula takes its
  // address, giving the chain formula → celula → controle → dono.
  explicit TnFolha(TnComponentePlanilha *dono) : controle(dono) {}
  TnComponentePlanilha controle;
  TnComponentePlanilha celula{&controle};
  TnFormulaPlanilha formula{&celula, QStringLiteral("=gerEMP(2)")};
};

}  // namespace

TEST(FuncoesGerEMPGerPAG, ASheetNoSpreadsheetModuleOwnsGivesTheFallbackTexts) {
  // The fallback is "Emp(" plus the first argument's text plus ")"; a second argument changes
  // nothing.
  EXPECT_EQ(Texto(kEmp, {12}), "Emp(12)");
  EXPECT_EQ(Texto(kEmp, {12, 1}), "Emp(12)");
  EXPECT_EQ(Texto(kEmp, {2.5}), "Emp(2,5)");
  EXPECT_EQ(Texto(kEmp, {QStringLiteral("Matriz")}), "Emp(Matriz)");
  EXPECT_EQ(Texto(kEmp, {}), "Emp()");
  EXPECT_EQ(Texto(kPag, {}), "Pag()");

  // The chain ending before the data module: no error either.
  TnFolha semDono(nullptr);
  EXPECT_EQ(Texto(kEmp, {12}, &semDono.formula), "Emp(12)");
  EXPECT_EQ(Texto(kPag, {}, &semDono.formula), "Pag()");
  // A formula with no owner at all also falls back.
  TnFormulaPlanilha solta;
  EXPECT_EQ(Texto(kPag, {}, &solta), "Pag()");
}

TEST(FuncoesGerEMPGerPAG, AnOwnerChainReachingAnotherClassIsTheValueError) {
  // A plain component, not a data module, ends the chain here.
  TnComponentePlanilha painel;
  TnFolha folha(&painel);
  EXPECT_EQ(Erro(kEmp, {12}, &folha.formula), nErroFormulaValor);
  EXPECT_EQ(Erro(kPag, {}, &folha.formula), nErroFormulaValor);

  TnResultadoFormula resultado(&folha.formula);
  try {
    // PegarDM itself throws for the wrong class rather than returning null.
    PegarDM(resultado);
    ADD_FAILURE() << "PegarDM accepted an object of another class";
  } catch (const Exception &e) {
    EXPECT_TRUE(e.message().endsWith(QStringLiteral("PegarDM"))) << e.message().toStdString();
  }
}

// The module reads company names from the sample database, so this fixture supplies one.
class FuncoesGerEMPGerPAGModulo : public TnBancoTeste {};

TEST_F(FuncoesGerEMPGerPAGModulo, TheSheetsDataModuleComputesTheTextsAndItsRefusalIsTheValueError) {
  TnDMPlanilha modulo;
  TnFolha folha(&modulo);
  // PegarDM walks from the formula up the owner chain to the module.
  EXPECT_EQ(PegarDM(TnResultadoFormula(&folha.formula)), &modulo);
  // With two arguments the text is the code and the name; with none, only the name of the company
  // the module has set.
  EXPECT_EQ(Texto(kEmp, {2, 1}, &folha.formula), "2 - Padaria Pão Quente Ltda");
  modulo.SetCodigoEmpresa(3);
  EXPECT_EQ(Texto(kEmp, {}, &folha.formula), "Tecidos Fio de Ouro Ltda");
  modulo.SetPagina(2, 5);
  // The page and total set on the module.
  EXPECT_EQ(Texto(kPag, {}, &folha.formula), "Página 2 de 5");

  EXPECT_EQ(Erro(kEmp, {9}, &folha.formula), nErroFormulaValor);  // not registered
  // A code that is no number is refused too.
  EXPECT_EQ(Erro(kEmp, {QStringLiteral("abc")}, &folha.formula), nErroFormulaValor);
}
