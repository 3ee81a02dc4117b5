/*
 * Checks the data-integrity rules of the dataset and connection layer against a PROTOCOLO table
 * seeded with two rows. It covers matching updates and deletes against the row as read, and
 * refusing a BeforePost that moves the cursor. It also covers range checks on decimal and float
 * fields and on the rounding helpers, and the canonical text for moments. Text lengths counted in
 * characters, refusal of control characters, and translation of database errors into Portuguese
 * messages with a type, columns and detail complete the set. Erro and ErroBanco turn a throwing
 * action into its message or its EDatabaseError. A second connection from OutraConexao plays the
 * other user.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "nBancoTeste_U.h"
#include "nClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDecimal_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nFMTBCDField_U.h"
#include "nFormatos_U.h"
#include "nSQLFuncoes_U.h"
#include "nSchema_U.h"

namespace {

// The columns these tests read and write: the withdrawal's among them, so
// that a row another user withdrew differs from the one read.
const QString kSQLProtocolo = QStringLiteral(
    "Select t_t.CODIGOPROTOCOLO,t_t.OBSERVACAO,t_t.DATAHORACADASTRO,t_t.FORMAENTREGA,t_t.DATAHORABAIXA from "
    "PROTOCOLO t_t ORDER BY t_t.CodigoProtocolo");

// Both a stale update and a stale delete are expected to report exactly this text.
const QString kAlterado =
    QStringLiteral("O registro foi alterado ou excluído por outro usuário. Atualize os dados e tente novamente.");

// An empty result means nothing was thrown. Only Exception is caught, so any other exception type
// escapes and fails the test.
QString Erro(const std::function<void()> &acao) {
  try {
    acao();
  } catch (const Exception &e) {
    return e.message();
  }
  return {};
}

// When nothing is thrown, an empty EDatabaseError is returned, so a missing refusal shows up as a
// wrong message or type instead of ending the test. Only EDatabaseError is caught.
EDatabaseError ErroBanco(const std::function<void()> &acao) {
  try {
    acao();
  } catch (const EDatabaseError &e) {
    return e;
  }
  return EDatabaseError(QString(), QString());
}

// Protocols 1 and 2 of company 1, registered at 08:30:15 with a fraction of
// a second the dataset does not keep.
class TnIntegridadeTest : public TnBancoTeste {
 protected:
  // Selecao is cleared in both SetUp and TearDown, so no test sees another's. Protocols 1 and 2
  // are inserted fresh for every test.
  void SetUp() override {
    TnBancoTeste::SetUp();
    nDMConexao()->Selecao().Limpar();
    for (qint64 codigo : {1, 2}) Inserir(codigo);
  }
  void TearDown() override {
    nDMConexao()->Selecao().Limpar();
    TnBancoTeste::TearDown();
  }
  // Code and moment are bound as parameters. Every row starts with OBSERVACAO 'lido', which tests
  // compare against to show a row was left untouched.
  static void Inserir(qint64 codigo) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, "
                                     "OBSERVACAO, DATAHORACADASTRO, CANCELADO, FORMAENTREGA) "
                                     "values (:c, 1, 1, '2026-11-02', 'lido', :m, '0', '1')"),
                      {codigo, QDateTime(QDate(2026, 11, 1), QTime(8, 30, 15, 250))});
  }
  // The select orders by code, so row 0 is protocol 1 and row 1 is protocol 2; the Linha index
  // checks below rely on that order.
  static std::unique_ptr<TnClientDataSet> Protocolos() {
    auto dados = std::make_unique<TnClientDataSet>();
    dados->SetCommandText(kSQLProtocolo);
    dados->Open();
    return dados;
  }
  // The stored value is read directly from the table, not through the dataset, as a string. The
  // column name is spliced in with arg, so only the fixed names the tests pass go there.
  QString Armazenado(const char *coluna, qint64 codigo) {
    return Valor(QStringLiteral("select %1 from PROTOCOLO where CODIGOPROTOCOLO = :c").arg(QLatin1String(coluna)),
                 {codigo})
        .toString();
  }
};

}  // namespace

// --- a stale row never overwrites nor deletes what another user changed

TEST_F(TnIntegridadeTest, AnUpdateMatchesTheRowAsReadAndAStaleOneWritesNothingAndKeepsWhatWasTyped) {
  auto dados = Protocolos();
  auto outro = OutraConexao();
  // The other connection changes row 1 after the dataset read it. The Post must fail as Alterado,
  // stay in Edit, and keep what was typed, while the table keeps the other user's text.
  outro->Executar(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'do outro' where CODIGOPROTOCOLO = 1"));

  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("meu"));
  const EDatabaseError erro = ErroBanco([&] { dados->Post(); });
  EXPECT_EQ(erro.message(), kAlterado);
  EXPECT_EQ(erro.tipo(), TnTipoErroBanco::Alterado);
  EXPECT_EQ(dados->State(), TnDataSetState::Edit);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("meu"));
  EXPECT_EQ(Armazenado("OBSERVACAO", 1), QStringLiteral("do outro"));
  dados->Cancel();

  // A column the other user did not touch is written; theirs stays. The
  // time stamp read with a fraction the dataset dropped still matches.
  outro->Executar(QStringLiteral("update PROTOCOLO set FORMAENTREGA = '3' where CODIGOPROTOCOLO = 2"));
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 2));
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("meu"));
  dados->FieldByName(QStringLiteral("DATAHORACADASTRO"))->SetAsDateTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  ASSERT_EQ(Erro([&] { dados->Post(); }), QString());
  EXPECT_EQ(Armazenado("OBSERVACAO", 2), QStringLiteral("meu"));
  EXPECT_EQ(Armazenado("FORMAENTREGA", 2).trimmed(), QStringLiteral("3"));
  // The second connection is closed before TearDown runs.
  outro.reset();
}

TEST_F(TnIntegridadeTest, ADeleteOfARowAnotherUserChangedIsRefusedAndTheRowStays) {
  auto dados = Protocolos();
  auto outro = OutraConexao();
  // The other user changes only DATAHORABAIXA. It is part of kSQLProtocolo, so the row as read no
  // longer matches and the delete is refused.
  outro->Executar(QStringLiteral("update PROTOCOLO set DATAHORABAIXA = '2026-12-01 10:00:00' where CODIGOPROTOCOLO = 1"));
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  EXPECT_EQ(Erro([&] { dados->Delete(); }), kAlterado);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 1")), 1);
  // The refused delete leaves the row both in the table and in the dataset.
  EXPECT_EQ(dados->RecordCount(), 2);
  // Unchanged since read, it goes.
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 2));
  EXPECT_EQ(Erro([&] { dados->Delete(); }), QString());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 2")), 0);
  outro.reset();
}

// --- the edited row is the one written

TEST_F(TnIntegridadeTest, ABeforePostThatMovesTheCursorIsRefusedAndNoOtherRowIsOverwritten) {
  // The same rule is checked on a provider-backed dataset and on one built only in memory.
  // SCOPED_TRACE labels which one failed.
  for (const bool provedor : {false, true}) {
    SCOPED_TRACE(provedor ? "provider" : "in memory");
    std::unique_ptr<TnClientDataSet> dados;
    if (provedor) {
      dados = Protocolos();
    } else {
      dados = std::make_unique<TnClientDataSet>();
      dados->AddFieldDef(QStringLiteral("CODIGOPROTOCOLO"), TnFieldType::Integer);
      dados->AddFieldDef(QStringLiteral("OBSERVACAO"), TnFieldType::String, 50);
      dados->CreateDataSet();
      for (int codigo : {1, 2}) {
        dados->Append();
        dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetAsInteger(codigo);
        dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("lido"));
        dados->Post();
      }
    }
    // Each mover shifts the cursor from protocol 1 to protocol 2 while BeforePost runs. Post must
    // throw, stay in Edit on code 1, and leave row 1 as 'lido'.
    for (const std::function<void(TnClientDataSet &)> &mover :
         {std::function<void(TnClientDataSet &)>([](TnClientDataSet &d) { d.Last(); }),
          std::function<void(TnClientDataSet &)>(
              [](TnClientDataSet &d) { d.Locate(QStringLiteral("CODIGOPROTOCOLO"), 2); })}) {
      dados->BeforePost = mover;
      dados->First();
      dados->Edit();
      dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("editado"));
      EXPECT_FALSE(Erro([&] { dados->Post(); }).isEmpty());
      EXPECT_EQ(dados->State(), TnDataSetState::Edit);
      EXPECT_EQ(dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsInteger(), 1);
      EXPECT_EQ(dados->Linha(1).at(dados->IndexOfField(QStringLiteral("OBSERVACAO"))).toString(), QStringLiteral("lido"));
      dados->Cancel();
    }
    // Without the move the edit lands where it was made.
    dados->BeforePost = nullptr;
    dados->First();
    dados->Edit();
    dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("editado"));
    dados->Post();
    EXPECT_EQ(dados->Linha(0).at(dados->IndexOfField(QStringLiteral("OBSERVACAO"))).toString(), QStringLiteral("editado"));
    EXPECT_EQ(dados->Linha(1).at(dados->IndexOfField(QStringLiteral("OBSERVACAO"))).toString(), QStringLiteral("lido"));
    if (provedor) {
      EXPECT_EQ(Armazenado("OBSERVACAO", 1), QStringLiteral("editado"));
      EXPECT_EQ(Armazenado("OBSERVACAO", 2), QStringLiteral("lido"));
    }
  }
}

// --- numbers never stored wrapped

TEST_F(TnIntegridadeTest, DecimalsBeyondTheirPrecisionNaNAndInfinityAreRefusedWithTheOutOfRangeMessage) {
  // VALOR has precision 18 and scale 2, so 16 digits before the comma; PEQUENO has 5 and 2, so 3.
  // PEQUENO also gets its own constraint message.
  TnClientDataSet dados;
  dados.AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 18, 2);
  dados.AddFieldDef(QStringLiteral("PEQUENO"), TnFieldType::FMTBcd, 0, false, 5, 2);
  dados.AddFieldDef(QStringLiteral("TAXA"), TnFieldType::Float);
  dados.CreateDataSet();
  dados.FieldByName(QStringLiteral("PEQUENO"))->SetConstraintErrorMessage(QStringLiteral("Valor inválido!"));
  dados.Append();
  TnField *valor = dados.FieldByName(QStringLiteral("VALOR"));
  const QString fora = QStringLiteral("Valor fora do intervalo permitido para VALOR.");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinito = std::numeric_limits<double>::infinity();
  // Each value below must be refused with the default out-of-range text and leave the field null.
  // 1e17 has 18 integer digits against the 16 allowed. The strings have 17 and 20 digits. NaN, the
  // infinities and 1e300 have no place at all.
  for (const QVariant &ruim : {QVariant(nan), QVariant(infinito), QVariant(-infinito), QVariant(1e17),
                               QVariant(QStringLiteral("99999999999999999")),
                               QVariant(QStringLiteral("-12345678901234567890")), QVariant(1e300)}) {
    SCOPED_TRACE(ruim.toString().toStdString());
    EXPECT_EQ(Erro([&] { valor->SetValue(ruim); }), fora);
    EXPECT_TRUE(valor->IsNull());
  }
  // The widest amount the column holds passes exactly.
  valor->SetAsString(QStringLiteral("9999999999999999,99"));
  EXPECT_EQ(valor->Value().toString(), QStringLiteral("9999999999999999.99"));

  TnField *pequeno = dados.FieldByName(QStringLiteral("PEQUENO"));
  // 1000 needs 4 integer digits against PEQUENO's 3, so the custom message replaces the default
  // one.
  EXPECT_EQ(Erro([&] { pequeno->SetValue(1000); }), QStringLiteral("Valor inválido!"));
  // Rounding may carry into a digit the column has not.
  EXPECT_EQ(Erro([&] { pequeno->SetAsString(QStringLiteral("999,995")); }), QStringLiteral("Valor inválido!"));
  pequeno->SetAsString(QStringLiteral("999,99"));
  EXPECT_EQ(pequeno->Value().toString(), QStringLiteral("999.99"));

  // A float field has no precision, but NaN is still refused with the default text naming TAXA,
  // infinity is refused too, and the field stays null.
  TnField *taxa = dados.FieldByName(QStringLiteral("TAXA"));
  EXPECT_EQ(Erro([&] { taxa->SetAsFloat(nan); }), QStringLiteral("Valor fora do intervalo permitido para TAXA."));
  EXPECT_FALSE(Erro([&] { taxa->SetAsFloat(infinito); }).isEmpty());
  EXPECT_TRUE(taxa->IsNull());
}

TEST(nArredondamentoForaDoIntervalo, RoundingHelpersRefuseWhatNo64BitNumberHolds) {
  // A signed 64-bit integer holds up to about 9.22e18. So 1e19 and -9.3e18 are refused, as are NaN
  // and infinity, while 9.0e18 rounds to its exact value.
  EXPECT_THROW(nArredondarBancario(1e19), Exception);
  EXPECT_THROW(nArredondarBancario(-9.3e18), Exception);
  EXPECT_THROW(nArredondarBancario(std::numeric_limits<double>::quiet_NaN()), Exception);
  EXPECT_THROW(nArredondarBancario(std::numeric_limits<double>::infinity()), Exception);
  EXPECT_EQ(nArredondarBancario(9.0e18), 9000000000000000000LL);
  EXPECT_THROW(TnDecimal::DoDouble(1e300, 2), Exception);
  // At two decimals, 9×10^17 would be 9×10^19 hundredths, past the 64-bit limit, so the rounding
  // is refused.
  EXPECT_THROW(TnDecimal(900000000000000000LL, 0).Arredondar(2), Exception);
  // Whole numbers of any size a code can have go into SQL as they are.
  EXPECT_EQ(TnDialetoSQL::Literal(QVariant(9999999999.0)), QStringLiteral("9999999999"));
  EXPECT_EQ(TnDialetoSQL::Literal(QVariant(12345678.125)), QStringLiteral("12345678.125"));
  EXPECT_THROW(TnDialetoSQL::Literal(QVariant(1e19)), Exception);
}

// --- texts

TEST(nTextoDoBanco, DatesAndMomentsAreBoundInTheCanonicalFormWhateverTheirDigits) {
  // The canonical text is compared against Qt's own formatting for one-digit, four-digit and
  // five-digit years. Milliseconds are appended only when present, an invalid moment gives an
  // empty text, and TextoData pads a two-digit year to four digits.
  const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  for (const QDateTime &m :
       {QDateTime(QDate(2026, 12, 1), QTime(9, 30)), QDateTime(QDate(2026, 1, 9), QTime(0, 0)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(7, 2, 3), QTime(4, 5, 6)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))}) {
    EXPECT_EQ(TnDialetoSQL::TextoDataHora(m), m.toString(formato));
    EXPECT_EQ(TnDialetoSQL::ValorParaBanco(m).toString(), m.toString(formato));
  }
  const QDateTime comMilesimos(QDate(2026, 12, 1), QTime(9, 30, 1, 250));
  EXPECT_EQ(TnDialetoSQL::TextoDataHora(comMilesimos), QStringLiteral("2026-12-01 09:30:01.250"));
  EXPECT_EQ(TnDialetoSQL::TextoDataHora(QDateTime(QDate(12345, 1, 2), QTime(3, 4, 5))),
            QDateTime(QDate(12345, 1, 2), QTime(3, 4, 5)).toString(formato));
  EXPECT_TRUE(TnDialetoSQL::TextoDataHora(QDateTime()).isEmpty());
  EXPECT_EQ(TnDialetoSQL::TextoData(QDate(26, 3, 4)), QStringLiteral("0026-03-04"));
}

TEST_F(TnIntegridadeTest, TextLengthsCountCharactersSoFiftyEmojiFitAFiftyCharacterColumn) {
  QString emoji;
  // Each emoji is two UTF-16 units, so the string is 100 units but 50 characters. The limit of 50
  // counts characters, which lets it be stored exactly.
  for (int i = 0; i < 50; ++i) emoji += QString::fromUtf8("😀");
  ASSERT_EQ(emoji.size(), 100);  // UTF-16 units
  auto dados = Protocolos();
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(emoji);
  ASSERT_EQ(Erro([&] { dados->Post(); }), QString());
  EXPECT_EQ(Armazenado("OBSERVACAO", 1), emoji);
  // One more is one too many, for the field and for the column.
  dados->Edit();
  // A 51st character is refused by the field with its size message. Written directly through the
  // connection, past the dataset, the same text fails with type Tamanho.
  EXPECT_EQ(Erro([&] { dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(emoji + QStringLiteral("a")); }),
            QStringLiteral("O valor informado para OBSERVACAO excede o tamanho máximo de 50 caracteres."));
  dados->Cancel();
  const EDatabaseError erro = ErroBanco([&] {
    Conexao().Executar(QStringLiteral("update PROTOCOLO set OBSERVACAO = :o where CODIGOPROTOCOLO = 2"),
                       {emoji + QStringLiteral("a")});
  });
  EXPECT_EQ(erro.tipo(), TnTipoErroBanco::Tamanho);
}

TEST_F(TnIntegridadeTest, ControlCharactersAreRefusedWithAMessageOnEveryPathAndTabCrLfPass) {
  // Two control characters are tested: NUL and code 1. Each is refused by the field, which keeps
  // 'lido'. Each is also refused when bound to a direct update and when turned into an SQL literal
  // by ValorParaSQL.
  const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
  const QString controle = QStringLiteral("a") + QChar(1) + QStringLiteral("b");
  auto dados = Protocolos();
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  dados->Edit();
  TnField *observacao = dados->FieldByName(QStringLiteral("OBSERVACAO"));
  for (const QString &ruim : {nul, controle}) {
    const QString mensagem = Erro([&] { observacao->SetAsString(ruim); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("caractere de controle"))) << mensagem.toStdString();
    EXPECT_EQ(observacao->AsString(), QStringLiteral("lido"));
    // Bound or quoted by hand, it never reaches the database either.
    EXPECT_TRUE(Erro([&] {
                  Conexao().Executar(QStringLiteral("update PROTOCOLO set OBSERVACAO = :o where CODIGOPROTOCOLO = 2"),
                                     {ruim});
                }).contains(QStringLiteral("caractere de controle")));
    EXPECT_THROW(ValorParaSQL(QVariant(ruim)), Exception);
  }
  // Tab, CR and LF are allowed and stored as typed. Row 2 still reads 'lido', so the refused
  // direct updates wrote nothing.
  const QString permitido = QStringLiteral("a\tb\r\nc");
  observacao->SetAsString(permitido);
  dados->Post();
  EXPECT_EQ(Armazenado("OBSERVACAO", 1), permitido);
  EXPECT_EQ(Armazenado("OBSERVACAO", 2), QStringLiteral("lido"));
}

// --- database refusals in the user's language

TEST_F(TnIntegridadeTest, DatabaseRefusalsAreToldInPortugueseNamingTheTableAndTheColumn) {
  const QString insert = QStringLiteral(
      "insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO) values (:c, :e, 1, "
      "'2026-12-01')");
  // Inserting code 1 again is refused as Unico. The message names the table's label and the table
  // and mentions the column. The server's detail is kept apart from the message.
  EDatabaseError unico = ErroBanco([&] { Conexao().Executar(insert, {1, 1}); });
  EXPECT_EQ(unico.tipo(), TnTipoErroBanco::Unico);
  EXPECT_TRUE(unico.message().startsWith(QStringLiteral("Já existe um registro em Protocolo (PROTOCOLO) com")))
      << unico.message().toStdString();
  EXPECT_TRUE(unico.message().contains(QStringLiteral("CODIGOPROTOCOLO")));
  EXPECT_FALSE(unico.detalhe().isEmpty());
  EXPECT_FALSE(unico.message().contains(unico.detalhe()));

  // A null company is refused as NaoNulo with a message naming the column and the table.
  EDatabaseError nulo = ErroBanco([&] { Conexao().Executar(insert, {3, QVariant()}); });
  EXPECT_EQ(nulo.tipo(), TnTipoErroBanco::NaoNulo);
  EXPECT_EQ(nulo.message(), QStringLiteral("O campo CODIGOEMPRESA de Protocolo (PROTOCOLO) deve ser informado."));

  // An item with no parent protocol is refused as ChaveEstrangeira. The raw server wording is not
  // passed on, and no row is written.
  EDatabaseError semPai = ErroBanco([&] {
    Conexao().Executar(QStringLiteral("insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO) values (99, 1)"));
  });
  EXPECT_EQ(semPai.tipo(), TnTipoErroBanco::ChaveEstrangeira);
  EXPECT_FALSE(semPai.message().contains(QStringLiteral("FOREIGN"), Qt::CaseInsensitive)) << semPai.message().toStdString();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLOITEM"), QStringLiteral("CODIGOPROTOCOLO = 99")), 0);
}

// A code of no row names the field that holds it, by its label, and its
// value, on both engines: the server names the key that refused it, or the
// written codes are looked up once refused.
TEST_F(TnIntegridadeTest, ACodeThatNamesNoRowIsRefusedNamingTheFieldThatHoldsIt) {
  // The display label "Local" is what the message names, along with the code 9 and the referenced
  // table. A new row and a changed stored row both get the same text, with CODIGOLOCAL in colunas.
  auto caixas = std::make_unique<TnClientDataSet>();
  caixas->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOCAIXA,t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOLOCAL from PROTOCOLODOCCAIXA t_t"));
  caixas->Open();
  caixas->FieldByName(QStringLiteral("CODIGOLOCAL"))->SetDisplayLabel(QStringLiteral("Local"));
  const QString semLocal =
      QStringLiteral("O código 9 informado em Local não existe em Protocolo Local Caixa (PROTOCOLOLOCALCAIXA).");
  // A new row, then a stored one changed.
  caixas->Append();
  caixas->FieldByName(QStringLiteral("CODIGOCAIXA"))->SetAsInteger(7);
  caixas->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(2);
  caixas->FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
  caixas->FieldByName(QStringLiteral("CODIGOLOCAL"))->SetAsInteger(9);
  const EDatabaseError nova = ErroBanco([&] { caixas->Post(); });
  EXPECT_EQ(nova.message(), semLocal);
  EXPECT_EQ(nova.tipo(), TnTipoErroBanco::ChaveEstrangeira);
  EXPECT_EQ(nova.colunas(), QStringList{"CODIGOLOCAL"});
  EXPECT_FALSE(nova.detalhe().isEmpty());
  caixas->Cancel();
  ASSERT_TRUE(caixas->Locate(QStringLiteral("CODIGOCAIXA"), 1));
  caixas->Edit();
  caixas->FieldByName(QStringLiteral("CODIGOLOCAL"))->SetAsInteger(9);
  EXPECT_EQ(Erro([&] { caixas->Post(); }), semLocal);
  caixas->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLODOCCAIXA"), QStringLiteral("CODIGOLOCAL = 9")), 0);

  // An update that leaves the key's column alone and changes another
  // column of a row that breaks no key is written.
  caixas->Edit();
  caixas->FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(2);
  EXPECT_EQ(Erro([&] { caixas->Post(); }), QString());

  // A row named by a key of the other's table: the envelope's box.
  auto envelopes = std::make_unique<TnClientDataSet>();
  envelopes->SetCommandText(
      QStringLiteral("Select t_t.CODIGOCAIXA,t_t.CODIGOENVELOPE,t_t.DESCRENVELOPE from PROTOCOLODOCENVELOPE t_t"));
  envelopes->Open();
  envelopes->FieldByName(QStringLiteral("CODIGOCAIXA"))->SetDisplayLabel(QStringLiteral("Caixa"));
  // Box 99 does not exist, so the message names the envelope's Caixa label and the boxes table.
  envelopes->Append();
  envelopes->FieldByName(QStringLiteral("CODIGOCAIXA"))->SetAsInteger(99);
  envelopes->FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetAsInteger(1);
  EXPECT_EQ(Erro([&] { envelopes->Post(); }),
            QStringLiteral("O código 99 informado em Caixa não existe em Caixas de Documentos (PROTOCOLODOCCAIXA)."));

  // Written past the datasets, the server that names its key tells the
  // column and the value.
  if (EhPostgreSQL()) {
    const EDatabaseError direto = ErroBanco([&] {
      Conexao().Executar(QStringLiteral("insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO) values (99, 1)"));
    });
    EXPECT_EQ(direto.message(), QStringLiteral("O código 99 informado em CODIGOPROTOCOLO de Protocolo - Itens "
                                               "(PROTOCOLOITEM) não existe em Protocolo (PROTOCOLO)."));
  }
}

// --- rows in use

TEST_F(TnIntegridadeTest, ARowOthersStillNameCannotBeDeletedAndTheMessageSaysWhere) {
  // An item now names protocol 1. Delete through the dataset is refused with the in-use message,
  // and the row stays in the dataset.
  Conexao().Executar(QStringLiteral("insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO, DESCRITEM) values (1, 1, 'x')"));
  auto dados = Protocolos();
  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 1));
  EXPECT_EQ(Erro([&] { dados->Delete(); }),
            QStringLiteral("Este registro está em uso em Protocolo - Itens (PROTOCOLOITEM) e não pode ser excluído."));
  EXPECT_EQ(dados->RecordCount(), 2);
  // Past the provider, the table's key refuses it on both engines.
  const EDatabaseError erro =
      ErroBanco([&] { Conexao().Executar(QStringLiteral("delete from PROTOCOLO where CODIGOPROTOCOLO = 1")); });
  EXPECT_EQ(erro.tipo(), TnTipoErroBanco::ChaveEstrangeira);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 1")), 1);
}

TEST_F(TnIntegridadeTest, EverySQLiteConnectionChecksForeignKeys) {
  if (EhPostgreSQL()) GTEST_SKIP() << "PostgreSQL always checks them";
  auto outro = OutraConexao();
  for (TnDMConexao *conexao : {&Conexao(), outro.get()}) {
    QSqlQuery q = conexao->Executar(QStringLiteral("PRAGMA foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
  }
  outro.reset();
}

// --- dates read straight off the connection

TEST_F(TnIntegridadeTest, ADateColumnReadWithoutADatasetIsTheDateStoredOnEitherEngine) {
  QSqlQuery consulta = nDMConexao()->Executar(
      QStringLiteral("select DATALCTOPRO, DATAHORACADASTRO, DATAHORABAIXA from PROTOCOLO where CODIGOPROTOCOLO = 1"));
  ASSERT_TRUE(consulta.next());
  // DataDoBanco must give the stored day for a date column read straight off the connection.
  EXPECT_EQ(TnDialetoSQL::DataDoBanco(consulta.value(0)), QDate(2026, 11, 2));
  // A date-time column gives its day; an empty one no date.
  EXPECT_EQ(TnDialetoSQL::DataDoBanco(consulta.value(1)), QDate(2026, 11, 1));
  // A null column gives no date. So does text in day/month/year order, because only the canonical
  // form is accepted.
  EXPECT_FALSE(TnDialetoSQL::DataDoBanco(consulta.value(2)).isValid());
  EXPECT_FALSE(TnDialetoSQL::DataDoBanco(QVariant(QStringLiteral("02/11/2026"))).isValid());
}
