/*
 * Tests the SQL helpers in two parts. The first needs no database: it checks literal formatting,
 * the interval filter builder and command blocks. The second runs on the sample database fixture.
 * It checks single-value lookups, the next code past 32 bits, column naming and typing, re-running
 * with new values, prepared statements whose parameters are kept or converted anew, parameter
 * markers inside strings and comments, and field objects reused across reopens. It also checks
 * length errors that name the column, copying by field name, and conditions built from named
 * selection parameters.
 */
#include <gtest/gtest.h>

#include "nBancoTeste_U.h"
#include "nBlockCommand_U.h"
#include "nDMSQLDataSet_U.h"
#include "nException_U.h"
#include "nSQLDataSet_U.h"
#include "nSQLFuncoes_U.h"

// ---- Literals and conditions made without a database ----

TEST(ValorParaSQL, LiteralsOfEachKindAreThoseBothEnginesRead) {
  // 9999999999 does not fit in 32 bits and must come out whole.
  EXPECT_EQ(ValorParaSQL(QVariant(qint64(9999999999LL))), QStringLiteral("9999999999"));
  EXPECT_EQ(ValorParaSQL(QVariant(1234.5)), QStringLiteral("1234.5"));  // never the pt-BR comma
  // The embedded single quote is doubled inside the quoted literal.
  EXPECT_EQ(ValorParaSQL(QStringLiteral("D'Ávila")), QStringLiteral("'D''Ávila'"));
  EXPECT_EQ(ValorParaSQL(QDate(2026, 1, 31)), QStringLiteral("'2026-01-31'"));
  EXPECT_EQ(ValorParaSQL(QDateTime(QDate(2026, 1, 31), QTime(8, 5, 9))), QStringLiteral("'2026-01-31 08:05:09'"));
  EXPECT_EQ(ValorParaSQL(QVariant()), QStringLiteral("null"));
  // With a String type, a numeric-looking text stays quoted; with an Integer type, it goes out
  // bare.
  EXPECT_EQ(ValorParaSQL(QStringLiteral("0"), TnFieldType::String), QStringLiteral("'0'"));
  EXPECT_EQ(ValorParaSQL(QStringLiteral("5020"), TnFieldType::Integer), QStringLiteral("5020"));
  // Text dates are read day first: 01/02/2026 is 1 February.
  EXPECT_EQ(ValorParaSQL(QStringLiteral("01/02/2026"), TnFieldType::Date), QStringLiteral("'2026-02-01'"));
  // Text is read with a dot for thousands and a comma for decimals: "1.234,50" becomes 1234.50,
  // keeping the trailing zero.
  EXPECT_EQ(ValorParaSQL(QStringLiteral("1.234,50"), TnFieldType::FMTBcd), QStringLiteral("1234.50"));
}

TEST(ValorParaSQL, AnEmptyTextForANumberOrDateIsNullAndRubbishIsRefused) {
  // An empty responsible user must not become '' in a smallint column.
  EXPECT_EQ(ValorParaSQL(QString(), TnFieldType::SmallInt), QStringLiteral("null"));
  EXPECT_EQ(ValorParaSQL(QStringLiteral("  "), TnFieldType::Date), QStringLiteral("null"));
  // Text that is not an integer throws instead of being pasted into the statement.
  EXPECT_THROW(ValorParaSQL(QStringLiteral("1; drop table X"), TnFieldType::Integer), Exception);
  // 31 February is not a date, so it throws.
  EXPECT_THROW(ValorParaSQL(QStringLiteral("31/02/2026"), TnFieldType::Date), Exception);
}

TEST(FilterInterval, BuildsListsAndRangesWithTheFixedConjunction) {
  // Semicolons and commas separate items and a hyphen makes a range: single values go to an in
  // list, ranges go to between, and the parts are joined with or.
  const QString c = FilterInterval(QStringLiteral("CODIGOEMPRESA"), QStringLiteral("1;3, 5-9"), 1, true, 3);
  EXPECT_TRUE(c.startsWith(QStringLiteral(" and ")));
  EXPECT_EQ(c.left(8), QStringLiteral(" and    "));  // callers cut exactly 8 characters
  EXPECT_EQ(c.mid(8), QStringLiteral("(CODIGOEMPRESA in (1,3) or CODIGOEMPRESA between 5 and 9)"));
  // A single value becomes an equality, and with the fourth argument false there is no leading
  // conjunction.
  EXPECT_EQ(FilterInterval(QStringLiteral("C.CODIGOESTAB"), QStringLiteral("2"), 1, false, 0),
            QStringLiteral("(C.CODIGOESTAB = 2)"));
  // A reversed range written with ".." comes out low to high.
  EXPECT_EQ(FilterInterval(QStringLiteral("X"), QStringLiteral("9..5"), 1, false, 0),
            QStringLiteral("(X between 5 and 9)"));
  EXPECT_EQ(FilterInterval(QStringLiteral("X"), QStringLiteral("9999999999"), 1, false, 0),
            QStringLiteral("(X = 9999999999)"));
}

TEST(FilterInterval, RefusesAnythingButNumbersAndKeepsEmptySelectionsHarmless) {
  // Each of these throws: an or clause, letters, a quote, open ranges, a leading minus, a
  // three-part range and an exponent.
  for (const char *ruim : {"1 or 1=1", "abc", "1;'x'", "5-", "-3", "1-2-3", "1e5"})
    EXPECT_THROW(FilterInterval(QStringLiteral("X"), QString::fromUtf8(ruim), 1, true, 0), Exception) << ruim;
  // The column name is checked as well as the values.
  EXPECT_THROW(FilterInterval(QStringLiteral("X; drop"), QStringLiteral("1"), 1, true, 0), Exception);
  // A blank selection gives an empty string when a conjunction is asked for, and "1=1" otherwise,
  // so the text around it stays valid.
  EXPECT_EQ(FilterInterval(QStringLiteral("X"), QStringLiteral("  "), 1, true, 0), QString());
  EXPECT_EQ(FilterInterval(QStringLiteral("X"), QString(), 1, false, 0), QStringLiteral("1=1"));
}

TEST(TBlockCommand, KeepsStatementsInOrder) {
  TBlockCommand bloco(true, 0);
  bloco.Add(QStringLiteral("a"));
  bloco.Add(QStringLiteral("b"));
  EXPECT_EQ(bloco.ToCommandList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// ---- On the sample database ----

class TnSQLFuncoesBancoTest : public TnBancoTeste {};

TEST_F(TnSQLFuncoesBancoTest, PegarValorCampoWithNoRowGivesTheDefaultOrNull) {
  TnDMSQLDataSet *sql = nDMSQLDataSet();
  // No row matches CODIGOEMPRESA = -1, so the result is null, or the given default "-1" when one
  // is passed.
  EXPECT_TRUE(sql->PegarValorCampo(QStringLiteral("EMPRESA"), QStringLiteral("NOMEEMPRESA"),
                                   QStringLiteral("CODIGOEMPRESA = -1"))
                  .isNull());
  EXPECT_EQ(sql->PegarValorCampo(QStringLiteral("EMPRESA"), QStringLiteral("NOMEEMPRESA"),
                                 QStringLiteral("CODIGOEMPRESA = -1"), QStringLiteral("-1"))
                .toString(),
            QStringLiteral("-1"));
  // Two columns in one argument give a list with one value per column, each null when no row
  // matches.
  const QVariantList dois = sql->PegarValorCampo(QStringLiteral("CFGESTABPRO"),
                                                 QStringLiteral("FORMAENTREGA, MESMOENDERECOENT"),
                                                 QStringLiteral("CODIGOEMPRESA = -1"))
                                .toList();
  ASSERT_EQ(dois.size(), 2);
  EXPECT_TRUE(dois[0].isNull());
  EXPECT_TRUE(dois[1].isNull());
  EXPECT_FALSE(sql->PegarTemRegistro(QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA"),
                                     QStringLiteral("CODIGOEMPRESA = -1")));
  // An empty condition counts any row.
  EXPECT_TRUE(sql->PegarTemRegistro(QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA"), QString()));
}

TEST_F(TnSQLFuncoesBancoTest, PegarProximoCodigoGoesPastTheThirtyTwoBitRange) {
  TnDMSQLDataSet *sql = nDMSQLDataSet();
  // With no extra arguments the result is 1; with 100 and 10 it is 110.
  EXPECT_EQ(sql->PegarProximoCodigo(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO")), 1);
  EXPECT_EQ(sql->PegarProximoCodigo(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO"), QString(), 100, 10),
            110);
  // Inserts a row whose code is 2^32.
  ExecutarSQLDireto(QStringLiteral(
      "insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, TIPOPRO, DATAHORACADASTRO, "
      "CODIGOUSUARIO, NATUREZAPRO, CANCELADO, ORIGEMDADO) values (:c, 1, 1, :d, '2', :m, 1, '1', '0', 2)"),
                    {qint64(4294967296LL), QDate(2026, 11, 1), QDateTime(QDate(2026, 11, 1), QTime(10, 0))});
  // The next code is 2^32 + 1, so the current maximum is read as 64-bit.
  EXPECT_EQ(sql->PegarProximoCodigo(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO")), 4294967297LL);
}

TEST_F(TnSQLFuncoesBancoTest, ExecutarSQLTypesColumnsAlikeOnBothEngines) {
  auto dados = ExecutarSQL(QStringLiteral(
      "select E.CODIGOEMPRESA, E.NOMEEMPRESA, S.DATAINICIOATIV, cast(1 as Integer) STATUS "
      "from EMPRESA E join ESTAB S on S.CODIGOEMPRESA = E.CODIGOEMPRESA where E.CODIGOEMPRESA = :pCodigoEmpresa"),
                           {1});
  ASSERT_FALSE(dados->IsEmpty());
  // Names come back upper case whatever the engine folds them to.
  EXPECT_EQ(dados->Fields(0)->FieldName(), QStringLiteral("CODIGOEMPRESA"));
  // Field lookup ignores case.
  EXPECT_EQ(dados->FieldByName(QStringLiteral("codigoempresa"))->AsString(), QStringLiteral("1"));
  EXPECT_EQ(dados->FieldByName(QStringLiteral("DATAINICIOATIV"))->DataType(), TnFieldType::Date);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("STATUS"))->AsInteger(), 1);
  // An unknown field name throws instead of returning null.
  EXPECT_THROW(dados->FieldByName(QStringLiteral("NAOHA")), Exception);
}

TEST_F(TnSQLFuncoesBancoTest, RefreshSQLRunsTheSameStatementWithNewValues) {
  auto dados = ExecutarSQL(QStringLiteral("select CODIGOESTAB from ESTAB where CODIGOEMPRESA = :p"), {1});
  const int daPrimeira = dados->RecordCount();
  // Running with -1 leaves no rows; running again with 1 restores the first count.
  RefreshSQL(*dados, {-1});
  EXPECT_TRUE(dados->IsEmpty());
  RefreshSQL(*dados, {1});
  EXPECT_EQ(dados->RecordCount(), daPrimeira);
  // DestruirSQL takes the pointer by reference and sets it to null.
  DestruirSQL(dados);
  EXPECT_EQ(dados, nullptr);
}

TEST_F(TnSQLFuncoesBancoTest, APreparedStatementRunsManyTimesWithTypedParameters) {
  TnSQLDataSet comando;
  comando.SetSQLConnection(nDMConexao());
  comando.SetCommandText(QStringLiteral(
      "insert into HISTORICOPRO (CODIGOHISTPRO, DESCRISAOHISTPRO, TEMCOMPLEMENTOHISTORICO) values (:pCodigo, :pDescr, "
      ":pComp)"));
  comando.SetPrepared(true);
  ASSERT_EQ(comando.ParamCount(), 3);
  comando.Params(0).SetDataType(TnFieldType::SmallInt);
  comando.Params(1).SetDataType(TnFieldType::String);
  // ParamByName ignores case: "PCOMP" finds :pComp.
  comando.ParamByName(QStringLiteral("PCOMP")).SetDataType(TnFieldType::FixedChar);
  for (int i = 0; i < 3; ++i) {
    // Padded text is converted to the SmallInt parameter, so the codes 900–902 go in.
    comando.Params(0).SetAsString(QStringLiteral(" %1 ").arg(900 + i));  // text into an integer parameter
    comando.Params(1).SetAsString(QStringLiteral("Histórico %1").arg(i));
    comando.Params(2).SetAsString(QStringLiteral("0"));
    EXPECT_EQ(comando.ExecSQL(), 1);
  }
  EXPECT_EQ(Contar(QStringLiteral("HISTORICOPRO"), QStringLiteral("CODIGOHISTPRO between 900 and 902")), 3);
  // Non-numeric text for an integer parameter throws when set, not when run.
  EXPECT_THROW(comando.Params(0).SetAsString(QStringLiteral("nove")), Exception);
  EXPECT_THROW(comando.ParamByName(QStringLiteral("pNaoHa")), Exception);
}

TEST_F(TnSQLFuncoesBancoTest, AParameterSetOnceKeepsItsValueAndAChangedOneBindsTheNewValue) {
  TnSQLDataSet comando;
  comando.SetCommandText(QStringLiteral(
      "insert into HISTORICOPRO (CODIGOHISTPRO, DESCRISAOHISTPRO, TEMCOMPLEMENTOHISTORICO) values (:pCodigo, :pDescr, "
      ":pComp)"));
  comando.SetPrepared(true);
  comando.Params(0).SetDataType(TnFieldType::SmallInt);
  comando.Params(1).SetAsString(QStringLiteral("Igual"));
  comando.Params(2).SetAsString(QStringLiteral("0"));
  // Parameters 1 and 2 are set once and bound unchanged on both runs, as the count of 2 confirms.
  for (int codigo : {910, 911}) {
    comando.Params(0).SetAsInteger(codigo);
    comando.ExecSQL();
  }
  comando.Params(0).SetAsInteger(912);
  comando.Params(1).SetAsString(QStringLiteral("Outro"));
  // Clear binds null, checked by the "is null" count below.
  comando.Params(2).Clear();
  comando.ExecSQL();
  EXPECT_EQ(Contar(QStringLiteral("HISTORICOPRO"), QStringLiteral("CODIGOHISTPRO in (910, 911) and DESCRISAOHISTPRO = "
                                                                   "'Igual' and TEMCOMPLEMENTOHISTORICO = '0'")),
            2);
  EXPECT_EQ(Contar(QStringLiteral("HISTORICOPRO"), QStringLiteral("CODIGOHISTPRO = 912 and DESCRISAOHISTPRO = 'Outro' "
                                                                   "and TEMCOMPLEMENTOHISTORICO is null")),
            1);
  // A text with a control character is refused at every run, not only the first.
  comando.Params(0).SetAsInteger(913);
  // 0x01 is a control character.
  comando.Params(1).SetAsString(QStringLiteral("a\x01b"));
  EXPECT_THROW(comando.ExecSQL(), Exception);
  EXPECT_THROW(comando.ExecSQL(), Exception);
}

TEST_F(TnSQLFuncoesBancoTest, AValueSetAgainBindsAsBeforeAndAnyOtherValueIsConvertedAnew) {
  // A statement run once per row keeps the conversion of a value that comes
  // again; a value of another type or contents must never reuse it.
  TnSQLDataSet consulta;
  consulta.SetCommandText(
      QStringLiteral("select count(*) QTD from EMPRESA where CODIGOEMPRESA = 1 and :pData = '2026-01-31' and "
                     ":pMomento = '2026-01-31 08:05:09'"));
  consulta.SetPrepared(true);
  consulta.Params(0).SetDataType(TnFieldType::Date);
  consulta.Params(1).SetDataType(TnFieldType::DateTime);
  // Reopens and reads the count, which is 1 only when both parameters equal the literals in the
  // where clause.
  auto contar = [&] {
    consulta.Open();
    return consulta.FieldByName(QStringLiteral("QTD"))->AsInteger();
  };
  const QDateTime momento(QDate(2026, 1, 31), QTime(8, 5, 9));
  consulta.Params(0).SetAsDate(QDate(2026, 1, 31));
  consulta.Params(1).SetAsDateTime(momento);
  EXPECT_EQ(contar(), 1);
  // The same values again must bind as before.
  consulta.Params(0).SetAsDate(QDate(2026, 1, 31));
  consulta.Params(1).SetAsDateTime(momento);
  EXPECT_EQ(contar(), 1);
  // Text for the date: read as a date, and another day.
  consulta.Params(0).SetAsString(QStringLiteral("01/02/2026"));
  EXPECT_EQ(contar(), 0);
  consulta.Params(0).SetAsString(QStringLiteral("31/01/2026"));
  EXPECT_EQ(contar(), 1);
  consulta.Params(1).SetAsDateTime(momento.addSecs(1));
  EXPECT_EQ(contar(), 0);
  consulta.Params(1).SetAsDateTime(momento);
  EXPECT_EQ(contar(), 1);
  // A cleared parameter binds null, so the comparison fails.
  consulta.Params(0).Clear();
  EXPECT_EQ(contar(), 0);
  consulta.Params(0).SetAsDate(QDate(2026, 1, 31));
  EXPECT_EQ(contar(), 1);
  // A value refused leaves nothing behind to be reused.
  EXPECT_THROW(consulta.Params(0).SetAsString(QStringLiteral("31/02/2026")), Exception);
  consulta.Params(0).SetAsDate(QDate(2026, 1, 31));
  EXPECT_EQ(contar(), 1);
}

TEST_F(TnSQLFuncoesBancoTest, EmptyTextBindsNullForDatesAndNumbers) {
  TnSQLDataSet consulta;
  consulta.SetCommandText(QStringLiteral("select count(*) QTD from EMPRESA where :pData is null and :pNum is null"));
  consulta.Params(0).SetDataType(TnFieldType::DateTime);
  consulta.Params(1).SetDataType(TnFieldType::Float);
  // Empty text for a DateTime or Float parameter leaves it null.
  consulta.Params(0).SetAsString(QString());
  consulta.Params(1).SetAsString(QString());
  EXPECT_TRUE(consulta.Params(0).IsNull());
  EXPECT_TRUE(consulta.Params(1).IsNull());
}

TEST_F(TnSQLFuncoesBancoTest, ColonsInTextCommentsAndCastsLeaveTheValuesInTheirPlaces) {
  // Markers inside the quoted string and in the line and block comments are not parameters. Only
  // :pB and :pA count, in order of first appearance, so "b:1" binds to :pB and 1 binds to both
  // uses of :pA.
  auto linhas = ExecutarSQL(QStringLiteral("select NOMEEMPRESA, :pB as B, 'x :pA y' as T, -- :pA, :pC\n"
                                           "  :pA as A /* :pB */ from EMPRESA where CODIGOEMPRESA = :pA"),
                            {QStringLiteral("b:1"), 1});
  ASSERT_EQ(linhas->RecordCount(), 1);
  EXPECT_EQ(linhas->FieldByName(QStringLiteral("B"))->AsString(), QStringLiteral("b:1"));
  EXPECT_EQ(linhas->FieldByName(QStringLiteral("T"))->AsString(), QStringLiteral("x :pA y"));
  EXPECT_EQ(linhas->FieldByName(QStringLiteral("A"))->AsInteger(), 1);
}

TEST_F(TnSQLFuncoesBancoTest, APreparedSelectRunAgainKeepsItsFieldsUntilItsColumnsChange) {
  // Callers keep the fields of a statement run once per establishment (and
  // what they built on them) while the field version stays.
  TnSQLDataSet consulta;
  consulta.SetCommandText(
      QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA where CODIGOEMPRESA >= :pEmpresa "
                     "order by CODIGOEMPRESA"));
  consulta.SetPrepared(true);
  consulta.Params(0).SetDataType(TnFieldType::Integer);
  consulta.Params(0).SetAsInteger(0);
  consulta.Open();
  // The field pointer and field version are kept to compare after the reopen.
  const TnField *nome = consulta.FieldByName(QStringLiteral("NOMEEMPRESA"));
  const quint64 versao = consulta.Resultado().VersaoCampos();
  ASSERT_FALSE(consulta.Resultado().IsEmpty());
  const int primeira = consulta.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger();

  consulta.Params(0).SetAsInteger(primeira + 1);
  consulta.Open();
  // Reopening with a new value keeps the same field object and version.
  EXPECT_EQ(consulta.FieldByName(QStringLiteral("NOMEEMPRESA")), nome);
  EXPECT_EQ(consulta.Resultado().VersaoCampos(), versao);
  if (!consulta.Resultado().IsEmpty())
    EXPECT_GT(consulta.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), primeira);

  // Other columns: other fields, and a version never seen before, in this
  // dataset or any other.
  consulta.SetCommandText(QStringLiteral("select NOMEEMPRESA, CODIGOEMPRESA from EMPRESA"));
  consulta.Open();
  const quint64 outra = consulta.Resultado().VersaoCampos();
  EXPECT_NE(outra, versao);
  TnSQLDataSet segunda;
  segunda.SetCommandText(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA"));
  segunda.Open();
  // A second dataset with the first query's column list still gets a version different from both
  // others.
  EXPECT_NE(segunda.Resultado().VersaoCampos(), versao);
  EXPECT_NE(segunda.Resultado().VersaoCampos(), outra);
}

TEST_F(TnSQLFuncoesBancoTest, AValueLongerThanItsColumnIsRefusedNamingTheColumn) {
  try {
    // '10' has two characters and the column holds one.
    ExecutarSQLDireto(QStringLiteral("insert into HISTORICOPRO (CODIGOHISTPRO, DESCRISAOHISTPRO, "
                                     "TEMCOMPLEMENTOHISTORICO) values (990, 'x', :p)"),
                      {QStringLiteral("10")});
    FAIL() << "a two-character value went into a one-character column";
  } catch (const EDatabaseError &e) {
    // The error message must name the column.
    EXPECT_TRUE(e.message().contains(QStringLiteral("TEMCOMPLEMENTOHISTORICO"))) << e.message().toStdString();
  }
  // The failed insert leaves no row behind.
  EXPECT_EQ(Contar(QStringLiteral("HISTORICOPRO"), QStringLiteral("CODIGOHISTPRO = 990")), 0);
}

TEST_F(TnSQLFuncoesBancoTest, CopyDataCDSCopiesByNameInAnyCase) {
  auto origem = ExecutarSQL(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA"));
  TnClientDataSet destino;
  // Destination names are in mixed case and matched without case; "Outro" has no source column and
  // stays null.
  destino.AddFieldDef(QStringLiteral("NomeEmpresa"), TnFieldType::String, 100);
  destino.AddFieldDef(QStringLiteral("Outro"), TnFieldType::Integer);
  destino.CreateDataSet();
  CopyDataCDS(*origem, destino);
  ASSERT_EQ(destino.RecordCount(), origem->RecordCount());
  destino.First();
  origem->First();
  EXPECT_EQ(destino.FieldByName(QStringLiteral("NOMEEMPRESA"))->AsString(),
            origem->FieldByName(QStringLiteral("NOMEEMPRESA"))->AsString());
  EXPECT_TRUE(destino.FieldByName(QStringLiteral("OUTRO"))->IsNull());
  // LimparFieldsDefCDS closes the dataset and removes its field definitions.
  LimparFieldsDefCDS(destino);
  EXPECT_FALSE(destino.Active());
  EXPECT_TRUE(destino.FieldDefs().isEmpty());
}

TEST(TnSelecao, AppliesOnlyTheParametersThatAreSetWithTheirOperators) {
  TnSelecao selecao;
  const QString verifica = QStringLiteral("DataLctoPro_MAIORIGUAL;DataLctoPro_MENORIGUAL");
  // With no parameter set, the condition is empty.
  EXPECT_EQ(selecao.Condicao(verifica), QString());
  selecao.SetParam(QStringLiteral("DATALCTOPRO_MAIORIGUAL"), QDate(2026, 11, 1));
  // The _MAIORIGUAL suffix gives >=, and the one-argument call puts "t_t." before the column.
  EXPECT_EQ(selecao.Condicao(verifica), QStringLiteral("t_t.DATALCTOPRO >= '2026-11-01'"));
  selecao.SetParam(QStringLiteral("datalctopro_menorigual"), QDate(2026, 11, 30));
  EXPECT_EQ(selecao.Condicao(verifica),
            QStringLiteral("t_t.DATALCTOPRO >= '2026-11-01' and t_t.DATALCTOPRO <= '2026-11-30'"));
  selecao.SetParam(QStringLiteral("CODIGOPROTOCOLO"), qint64(9999999999LL));
  // CODIGOEMPRESA is not set, so it is skipped; an empty second argument gives no prefix.
  EXPECT_EQ(selecao.Condicao(QStringLiteral("CODIGOEMPRESA;CODIGOPROTOCOLO"), QString()),
            QStringLiteral("CODIGOPROTOCOLO = 9999999999"));
  // Removal ignores case.
  selecao.RemoverParam(QStringLiteral("codigoprotocolo"));
  EXPECT_FALSE(selecao.TemParam(QStringLiteral("CODIGOPROTOCOLO")));
  selecao.SetParam(QStringLiteral("X' or 1=1"), 1);
  // A parameter name containing a quote throws when the condition is built.
  EXPECT_THROW(selecao.Condicao(QStringLiteral("X' or 1=1")), Exception);
}
