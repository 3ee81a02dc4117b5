/*
 * Exercises TnClientDataSet as a provider over the PROTOCOLO table of the test database. Opening a
 * SELECT on one table types the fields from that table and makes Post, Edit and Delete write back
 * to it. The fixture inserts five known rows before each test. It clears the session's selection
 * parameters both before and after, since they live on nDMConexao and would otherwise restrict
 * later queries. The helpers read values straight from the table, so checks see what was written
 * rather than the dataset's memory. Later tests cover transactions and the order of write hooks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <time.h>

#include "nBancoTeste_U.h"
#include "nClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nException_U.h"
#include "nSQLFuncoes_U.h"

namespace {

// The alias and column list name a single table, from which the dataset takes its table name and
// primary key. The ORDER BY fixes the row order that the code checks rely on.
const QString kSQLProtocolo = QStringLiteral(
    "Select t_t.CODIGOPROTOCOLO,t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.DATALCTOPRO,t_t.TIPOPRO,t_t.OBSERVACAO,"
    "t_t.DATAHORACADASTRO,t_t.CODIGOUSUARIO,t_t.FORMAENTREGA,t_t.NATUREZAPRO,t_t.DATAHORAENTREGA,"
    "t_t.CODIGOUSUARIOINT,t_t.USUARIOEXT,t_t.DATAHORABAIXA,t_t.CANCELADO,t_t.ORIGEMDADO from PROTOCOLO t_t "
    "ORDER BY t_t.CodigoProtocolo");

// A data module's dataset over PROTOCOLO with five rows: codes 1..5, company
// 1 for the odd codes and 2 for the even, launched on 2026-11-01 + code days.
class TnClientDataSetProvedorTest : public TnBancoTeste {
 protected:
  void SetUp() override {
    TnBancoTeste::SetUp();
    nDMConexao()->Selecao().Limpar();
    for (int codigo = 1; codigo <= 5; ++codigo) Inserir(codigo, codigo % 2 ? 1 : 2);
  }
  void TearDown() override {
    nDMConexao()->Selecao().Limpar();
    TnBancoTeste::TearDown();
  }

  // An empty observation is bound as a null QVariant, so OBSERVACAO stays NULL; the isNull checks
  // on Observacao depend on that. Each row is launched as many days after the base date as its
  // code, and all rows share one registration moment.
  static void Inserir(qint64 codigo, int empresa, const QString &observacao = QString()) {
    ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLO (CODIGOPROTOCOLO, CODIGOEMPRESA, CODIGOESTAB, DATALCTOPRO, "
                                     "OBSERVACAO, DATAHORACADASTRO, CANCELADO) values (:c, :e, 1, :d, :o, :m, '0')"),
                      {codigo, empresa, QDate(2026, 11, 1).addDays(codigo), observacao.isEmpty() ? QVariant() : observacao,
                       QDateTime(QDate(2026, 11, 1), QTime(8, 30, 15))});
  }

  // The dataset is opened at once, so the caller gets the rows as the table held them at that
  // moment.
  static std::unique_ptr<TnClientDataSet> Protocolos(const QString &sql = kSQLProtocolo) {
    auto dados = std::make_unique<TnClientDataSet>();
    dados->SetCommandText(sql);
    dados->Open();
    return dados;
  }

  QVariant Observacao(qint64 codigo) {
    return Valor(QStringLiteral("select OBSERVACAO from PROTOCOLO where CODIGOPROTOCOLO = :c"), {codigo});
  }

  // The message of what `acao` raised; empty when it raised nothing.
  template <class F>
  static QString ErroDe(F acao) {
    try {
      acao();
    } catch (const Exception &e) {
      return e.message();
    }
    return QString();
  }

  static QList<qint64> Codigos(TnClientDataSet &dados) {
    QList<qint64> codigos;
    // Reads column 0 of each row by position without moving the cursor. Every statement used here
    // selects the code first.
    for (int p = 0; p < dados.RecordCount(); ++p) codigos.append(dados.Linha(p).at(0).toLongLong());
    return codigos;
  }
};

}  // namespace

TEST_F(TnClientDataSetProvedorTest, OpeningTypesTheFieldsFromTheTable) {
  auto dados = Protocolos();
  EXPECT_TRUE(dados->EhProvedor());
  EXPECT_EQ(dados->Tabela(), QStringLiteral("PROTOCOLO"));
  EXPECT_EQ(dados->ChavePrimaria(), QStringList{QStringLiteral("CODIGOPROTOCOLO")});
  EXPECT_EQ(Codigos(*dados), (QList<qint64>{1, 2, 3, 4, 5}));
  // Names are looked up in any case, but FieldName reports the table's spelling. Required and Size
  // follow the table's column definitions.
  TnField *codigo = dados->FieldByName(QStringLiteral("codigoprotocolo"));
  EXPECT_EQ(codigo->FieldName(), QStringLiteral("CODIGOPROTOCOLO"));
  EXPECT_EQ(codigo->DataType(), TnFieldType::LargeInt);
  EXPECT_TRUE(codigo->Required());
  EXPECT_TRUE(dados->FieldByName(QStringLiteral("DATALCTOPRO"))->Required());
  EXPECT_EQ(dados->FieldByName(QStringLiteral("DATALCTOPRO"))->DataType(), TnFieldType::Date);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("OBSERVACAO"))->Size(), 50);
  EXPECT_FALSE(dados->FieldByName(QStringLiteral("OBSERVACAO"))->Required());
  EXPECT_EQ(dados->FieldByName(QStringLiteral("CANCELADO"))->DataType(), TnFieldType::FixedChar);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("DATAHORACADASTRO"))->AsDateTime(),
            QDateTime(QDate(2026, 11, 1), QTime(8, 30, 15)));
  // Code 1, the first row, was launched one day after the base date.
  EXPECT_EQ(dados->FieldByName(QStringLiteral("DATALCTOPRO"))->AsDate(), QDate(2026, 11, 2));
}

TEST_F(TnClientDataSetProvedorTest, APostInsertsAndAnEditUpdatesByTheOldKey) {
  auto dados = Protocolos();
  dados->Append();
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(9);
  dados->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(3);
  dados->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(1);
  dados->FieldByName(QStringLiteral("DATALCTOPRO"))->SetValue(QDate(2026, 12, 1));
  // The quote and semicolon are stored exactly as typed, which shows the value is bound as a
  // parameter rather than written into the statement.
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("D'Ávila; drop table X"));
  dados->Post();
  EXPECT_EQ(Observacao(9).toString(), QStringLiteral("D'Ávila; drop table X"));
  EXPECT_EQ(Valor(QStringLiteral("select DATALCTOPRO from PROTOCOLO where CODIGOPROTOCOLO = 9")).toString().left(10),
            QStringLiteral("2026-12-01"));
  EXPECT_EQ(dados->ChangeCount(), 0);  // written rows are final

  ASSERT_TRUE(dados->Locate(QStringLiteral("CODIGOPROTOCOLO"), 2));
  dados->Edit();
  // The key itself changes, so the UPDATE must find the row by its old key 2. Code 2 disappears,
  // code 20 appears, and the count stays at six: the five rows plus the appended 9.
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(20);
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("renumerado"));
  dados->Post();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 2")), 0);
  EXPECT_EQ(Observacao(20).toString(), QStringLiteral("renumerado"));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 6);
}

TEST_F(TnClientDataSetProvedorTest, AnUpdateWritesOnlyTheColumnsThatChanged) {
  auto dados = Protocolos();
  // Someone else changes the observation after we read the row.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'de outro' where CODIGOPROTOCOLO = 1"));
  dados->First();
  dados->Edit();
  dados->FieldByName(QStringLiteral("USUARIOEXT"))->SetValue(QStringLiteral("Fulano"));
  dados->Post();
  // The other write to OBSERVACAO survives because the update sets only USUARIOEXT. Writing the
  // whole row would have put back the NULL read at open.
  EXPECT_EQ(Observacao(1).toString(), QStringLiteral("de outro"));
  EXPECT_EQ(Valor(QStringLiteral("select USUARIOEXT from PROTOCOLO where CODIGOPROTOCOLO = 1")).toString(),
            QStringLiteral("Fulano"));
}

TEST_F(TnClientDataSetProvedorTest, DeleteRemovesTheRowFromTheTable) {
  auto dados = Protocolos();
  dados->SetRecNo(3);
  dados->Delete();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 3")), 0);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 4);
  // Record 3 is code 3; after the delete the cursor stands on the next row, code 4.
  EXPECT_EQ(dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsInteger(), 4);
}

TEST_F(TnClientDataSetProvedorTest, AFailedPostKeepsTheTypedValuesAndTheInsert) {
  auto dados = Protocolos();
  dados->Append();
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(3);  // taken
  dados->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
  dados->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(1);
  dados->FieldByName(QStringLiteral("DATALCTOPRO"))->SetValue(QDate(2026, 12, 1));
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("digitado"));
  int depois = 0;
  dados->AfterPost = [&](TnClientDataSet &) { ++depois; };
  // The database refuses the taken code. The dataset stays in Insert with the typed values, counts
  // only its five rows and does not fire AfterPost.
  EXPECT_THROW(dados->Post(), EDatabaseError);
  EXPECT_EQ(dados->State(), TnDataSetState::Insert);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("digitado"));
  EXPECT_EQ(dados->RecordCount(), 5);
  EXPECT_EQ(depois, 0);
  // Correcting only the code and posting again writes the same typed observation, adds the row and
  // fires AfterPost once.
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(6);
  dados->Post();
  EXPECT_EQ(Observacao(6).toString(), QStringLiteral("digitado"));
  EXPECT_EQ(dados->RecordCount(), 6);
  EXPECT_EQ(depois, 1);
}

TEST_F(TnClientDataSetProvedorTest, TheFieldsValidationStopsAPostBeforeTheDatabase) {
  auto dados = Protocolos();
  dados->Append();
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(6);
  // The required checks run in memory and raise EnField before any statement is sent, so the table
  // keeps its five rows.
  EXPECT_THROW(dados->Post(), EnField);  // company, establishment and date are required
  EXPECT_EQ(dados->State(), TnDataSetState::Insert);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 5);
}

TEST_F(TnClientDataSetProvedorTest, ARowGoneFromTheTableIsNotSilentlyLost) {
  auto dados = Protocolos();
  ExecutarSQLDireto(QStringLiteral("delete from PROTOCOLO where CODIGOPROTOCOLO = 1"));
  dados->First();
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("tarde demais"));
  // Deleting row 1 behind the dataset makes the UPDATE match no row. That raises EDatabaseError
  // instead of passing silently, and the edit stays open. The delete is refused the same way, and
  // the dataset keeps all five rows.
  EXPECT_THROW(dados->Post(), EDatabaseError);
  EXPECT_EQ(dados->State(), TnDataSetState::Edit);
  dados->Cancel();
  EXPECT_THROW(dados->Delete(), EDatabaseError);
  EXPECT_EQ(dados->RecordCount(), 5);
}

TEST_F(TnClientDataSetProvedorTest, TheSessionsSelectionConditionsRestrictTheRows) {
  nDMConexao()->Selecao().SetParam(QStringLiteral("DATALCTOPRO_MAIORIGUAL"), QDate(2026, 11, 3));
  nDMConexao()->Selecao().SetParam(QStringLiteral("CodigoEmpresa"), 1);
  nDMConexao()->Selecao().SetParam(QStringLiteral("CODIGOESTAB"), 99);  // set, but not asked for
  auto dados = std::make_unique<TnClientDataSet>();
  dados->SetCommandText(kSQLProtocolo);
  // Only the named parameters apply, so CODIGOESTAB at 99 restricts nothing. The names match in
  // any case: CodigoEmpresa was set, CODIGOEMPRESA is asked for. The date condition keeps codes 2
  // to 5, and company 1 keeps the odd ones, 3 and 5.
  dados->SetVerificaSelecao(QStringLiteral("DATALCTOPRO_MAIORIGUAL;CODIGOEMPRESA"));
  dados->Open();
  EXPECT_EQ(Codigos(*dados), (QList<qint64>{3, 5}));
  // An OR in the statement's own WHERE does not swallow the conditions.
  auto ou = std::make_unique<TnClientDataSet>();
  ou->SetCommandText(QStringLiteral("select t_t.CODIGOPROTOCOLO, t_t.CODIGOEMPRESA from PROTOCOLO t_t "
                                    "where t_t.CODIGOPROTOCOLO = 1 or t_t.CODIGOPROTOCOLO >= 4 order by 1 desc"));
  ou->SetVerificaSelecao(QStringLiteral("CODIGOEMPRESA"));
  ou->Open();
  // The statement's WHERE matches codes 1, 4 and 5, and company 1 keeps 1 and 5. Here 4 is dropped
  // and the descending order is kept, so the condition applied to the whole OR.
  EXPECT_EQ(Codigos(*ou), (QList<qint64>{5, 1}));
}

TEST_F(TnClientDataSetProvedorTest, AnExtraConditionBindsItsValues) {
  auto dados = std::make_unique<TnClientDataSet>();
  dados->SetCommandText(kSQLProtocolo);
  // The :pEmpresa placeholder is bound from the list, giving company 2's even codes.
  dados->SetCondicaoExtra(QStringLiteral("t_t.CODIGOEMPRESA = :pEmpresa"), {2});
  dados->Open();
  EXPECT_EQ(Codigos(*dados), (QList<qint64>{2, 4}));
  // The value looks like SQL but is bound as plain text, which matches no observation. Refresh
  // reapplies the new condition and leaves the dataset empty.
  dados->SetCondicaoExtra(QStringLiteral("t_t.OBSERVACAO = :pObs"), {QStringLiteral("x' or '1'='1")});
  dados->Refresh();
  EXPECT_TRUE(dados->IsEmpty());
}

TEST_F(TnClientDataSetProvedorTest, WritesJoinTheOpenTransactionAndRollBackWithIt) {
  auto dados = Protocolos();
  // With a transaction already open on the connection, the post, the delete of code 2 and the
  // insert all run inside it and none commits. The rollback undoes all three, and Refresh reads
  // the five original rows back.
  nDMConexao()->StartTransaction();
  dados->First();
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("na transação"));
  dados->Post();
  dados->Next();
  dados->Delete();
  dados->Append();
  dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->SetValue(7);
  dados->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(1);
  dados->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(1);
  dados->FieldByName(QStringLiteral("DATALCTOPRO"))->SetValue(QDate(2026, 12, 1));
  dados->Post();
  nDMConexao()->RollBack();
  EXPECT_TRUE(Observacao(1).isNull());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 5);
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 7")), 0);
  dados->Refresh();
  EXPECT_EQ(Codigos(*dados), (QList<qint64>{1, 2, 3, 4, 5}));
}

TEST_F(TnClientDataSetProvedorTest, RefreshReadsAgainAndKeepsTheRowByItsKey) {
  auto dados = Protocolos();
  TnField *codigo = dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"));
  dados->SetRecNo(3);
  ExecutarSQLDireto(QStringLiteral("delete from PROTOCOLO where CODIGOPROTOCOLO = 1"));
  Inserir(0, 1);
  Inserir(-1, 1);
  // Codes 0 and -1 sort before code 3. Refresh keeps the same field objects, and the cursor
  // follows code 3 by its key to its new place, record 4.
  dados->Refresh();
  EXPECT_EQ(Codigos(*dados), (QList<qint64>{-1, 0, 2, 3, 4, 5}));
  EXPECT_EQ(dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO")), codigo);  // same fields
  EXPECT_EQ(codigo->AsInteger(), 3);
  EXPECT_EQ(dados->RecNo(), 4);
}

TEST_F(TnClientDataSetProvedorTest, AFreeQueryResultNeverWritesToTheDatabase) {
  // A result from ExecutarSQL has no provider behind it. Edit, Post and Delete change only the
  // rows in memory, and the first company's name reads back unchanged from the table.
  auto dados = ExecutarSQL(QStringLiteral("select NOMEEMPRESA, CODIGOEMPRESA, NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA"));
  EXPECT_FALSE(dados->EhProvedor());
  ASSERT_EQ(dados->FieldCount(), 3);
  // Duplicate column names are tolerated; the name finds the first.
  EXPECT_EQ(dados->IndexOfField(QStringLiteral("nomeempresa")), 0);
  const QString antes = dados->Fields(0)->AsString();
  dados->Edit();
  dados->Fields(0)->SetValue(QStringLiteral("Só na memória"));
  dados->Post();
  dados->Delete();
  EXPECT_EQ(Valor(QStringLiteral("select NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA")).toString(), antes);
}

TEST_F(TnClientDataSetProvedorTest, DateTimesReadBackAsTheLocalWallClockEvenAcrossDaylightSaving) {
  // The rows' date-times are made without asking the zone for each value;
  // they must still be the very instants of the local wall clock.
  const QByteArray zonaAntes = qgetenv("TZ");
  // Switches to a zone with daylight saving. Two moments fall on the changeover day, one on each
  // side of the jump, and each must read back with the same date, time and instant.
  qputenv("TZ", "Europe/Berlin");
  // tzset makes the C library read TZ again; without it the process keeps the zone it loaded at
  // start.
  tzset();
  const QList<QDateTime> momentos = {
      QDateTime(QDate(2026, 3, 29), QTime(1, 30)),  // the day the clock jumps forward
      QDateTime(QDate(2026, 3, 29), QTime(4, 0)),
      QDateTime(QDate(2026, 7, 1), QTime(12, 0, 5)),
      QDateTime(QDate(2026, 1, 15), QTime(23, 59, 59)),
  };
  // Rows 1 to 4 receive the moments in order, so record i+1 holds momentos[i].
  for (int i = 0; i < momentos.size(); ++i)
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set DATAHORACADASTRO = :m where CODIGOPROTOCOLO = :c"),
                      {momentos[i], i + 1});
  auto dados = Protocolos();
  TnField *cadastro = dados->FieldByName(QStringLiteral("DATAHORACADASTRO"));
  for (int i = 0; i < momentos.size(); ++i) {
    dados->SetRecNo(i + 1);
    const QDateTime lido = cadastro->AsDateTime();
    EXPECT_EQ(lido.date(), momentos[i].date()) << i;
    EXPECT_EQ(lido.time(), momentos[i].time()) << i;
    EXPECT_EQ(lido, momentos[i]) << i;
    EXPECT_EQ(lido.secsTo(momentos[i]), 0) << i;
  }
  // A TZ that was unset before is removed again rather than left as an empty value. tzset then
  // reloads the original zone for later code.
  if (zonaAntes.isNull()) qunsetenv("TZ");
  else qputenv("TZ", zonaAntes);
  tzset();
}

// A post's own writes and the handler's commit or roll back together; a
// failure leaves the edit with the typed values, as a refused post does.
TEST_F(TnClientDataSetProvedorTest, WritesAfterThePostShareItsTransaction) {
  auto dados = Protocolos();
  bool falhar = true;
  int depois = 0;
  // The hook runs while the dataset is still in Edit and inside the post's transaction. Its
  // failing statement makes Post throw and roll back the dataset's own write to row 1 together
  // with the hook's write to row 5.
  dados->AfterWritePost = [&](TnClientDataSet &d) {
    EXPECT_EQ(d.State(), TnDataSetState::Edit);
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = :o where CODIGOPROTOCOLO = 5"),
                      {d.FieldByName(QStringLiteral("OBSERVACAO"))->AsString()});
    if (falhar) ExecutarSQLDireto(QStringLiteral("update TABELA_INEXISTENTE set X = 1"));
  };
  dados->AfterPost = [&](TnClientDataSet &) { ++depois; };
  dados->First();
  dados->Edit();
  dados->FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(QStringLiteral("digitado"));
  EXPECT_THROW(dados->Post(), Exception);
  // The post's transaction is closed after the failure, not left open.
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(dados->State(), TnDataSetState::Edit);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("digitado"));
  EXPECT_TRUE(Observacao(1).isNull());
  EXPECT_TRUE(Observacao(5).isNull());
  EXPECT_EQ(depois, 0);

  // The same pending edit, posted again, commits both writes and fires AfterPost once.
  falhar = false;
  dados->Post();
  EXPECT_EQ(dados->State(), TnDataSetState::Browse);
  EXPECT_EQ(Observacao(1).toString(), QStringLiteral("digitado"));
  EXPECT_EQ(Observacao(5).toString(), QStringLiteral("digitado"));
  EXPECT_EQ(depois, 1);
}

TEST_F(TnClientDataSetProvedorTest, WritesAfterTheDeleteShareItsTransaction) {
  auto dados = Protocolos();
  bool falhar = true;
  // The hook still sees the row being deleted as current (code 3) and shares the delete's
  // transaction. On failure the row stays in both the table and the dataset, and row 4 keeps its
  // NULL.
  dados->AfterWriteDelete = [&](TnClientDataSet &d) {
    EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsInteger(), 3);
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'sem o 3' where CODIGOPROTOCOLO = 4"));
    if (falhar) ExecutarSQLDireto(QStringLiteral("update TABELA_INEXISTENTE set X = 1"));
  };
  dados->SetRecNo(3);
  EXPECT_THROW(dados->Delete(), Exception);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 5);
  EXPECT_TRUE(Observacao(4).isNull());
  EXPECT_EQ(dados->RecordCount(), 5);
  EXPECT_EQ(dados->FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsInteger(), 3);

  falhar = false;
  dados->Delete();
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 3")), 0);
  EXPECT_EQ(Observacao(4).toString(), QStringLiteral("sem o 3"));
  EXPECT_EQ(dados->RecordCount(), 4);
}

// What must go before the row goes in the row's transaction too: a refusal
// there, or of the row itself, takes back what the handler wrote.
TEST_F(TnClientDataSetProvedorTest, WritesBeforeTheDeleteShareItsTransaction) {
  auto dados = Protocolos();
  QString falha = QStringLiteral("antes");
  QList<bool> emTransacao;
  // Each call records whether a transaction is open. The handler's write to row 4 must be undone
  // whenever the delete does not complete.
  dados->BeforeWriteDelete = [&](TnClientDataSet &d) {
    emTransacao << nDMConexao()->EmTransacao();
    EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGOPROTOCOLO"))->AsInteger(), 3);
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'sem o 3' where CODIGOPROTOCOLO = 4"));
    // While falha is the first marker, the handler refuses after writing, so the refusal also
    // undoes its own write.
    if (falha == QLatin1String("antes")) throw Exception(QStringLiteral("Recusado antes."));
  };
  int erros = 0;
  // Must run after the rollback; it counts one call per refused delete.
  dados->OnDeleteError = [&](TnClientDataSet &) {
    // Told once the delete's own transaction is undone.
    EXPECT_FALSE(nDMConexao()->EmTransacao());
    ++erros;
  };
  dados->SetRecNo(3);
  EXPECT_EQ(ErroDe([&] { dados->Delete(); }), QStringLiteral("Recusado antes."));
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_TRUE(Observacao(4).isNull());
  EXPECT_EQ(dados->RecordCount(), 5);

  // The row itself refused (another user changed it): the handler's write
  // goes too.
  falha.clear();
  // Row 3 no longer matches what the dataset read, so the table refuses the delete. The handler's
  // write is rolled back with it, and erros reaches 2.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'outro' where CODIGOPROTOCOLO = 3"));
  EXPECT_NE(ErroDe([&] { dados->Delete(); }), QString());
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_TRUE(Observacao(4).isNull());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 5);
  EXPECT_EQ(erros, 2);

  // Putting the observation back to NULL makes the row match again, so the third delete succeeds.
  // That makes three handler calls, all inside a transaction.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = null where CODIGOPROTOCOLO = 3"));
  dados->Delete();
  EXPECT_EQ(emTransacao, (QList<bool>{true, true, true}));
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO = 3")), 0);
  EXPECT_EQ(Observacao(4).toString(), QStringLiteral("sem o 3"));
  EXPECT_EQ(dados->RecordCount(), 4);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
}

// A handler that begins a transaction in BeforeDelete and means to end it in
// AfterDelete: whatever fails in between, the delete does not leave the
// connection inside it, and the next write reaches the database.
TEST_F(TnClientDataSetProvedorTest, ADeleteNeverLeavesATransactionOpen) {
  auto dados = Protocolos();
  // The handler opens its own transaction and writes row 4, expecting a later handler to commit
  // it.
  dados->BeforeDelete = [](TnClientDataSet &) {
    nDMConexao()->StartTransaction();
    ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'sem o 3' where CODIGOPROTOCOLO = 4"));
  };
  // Raised after the row left the table and the dataset, before the
  // handler that would commit.
  bool depois = false;
  dados->AfterDelete = [&](TnClientDataSet &) {
    depois = true;
    throw Exception(QStringLiteral("Falha depois."));
  };
  dados->SetRecNo(3);
  // The error from AfterDelete escapes after the row has left the table and the dataset. The
  // delete then rolls back the open transaction, including the one the handler began. Row 3 is
  // back in the table, and row 4's write is gone.
  EXPECT_EQ(ErroDe([&] { dados->Delete(); }), QStringLiteral("Falha depois."));
  EXPECT_TRUE(depois);
  EXPECT_FALSE(nDMConexao()->EmTransacao());
  EXPECT_EQ(Contar(QStringLiteral("PROTOCOLO")), 5);
  EXPECT_TRUE(Observacao(4).isNull());

  // Refused by the table: the handler's transaction goes with the refusal.
  dados->AfterDelete = nullptr;
  // Row 1 changed since it was read, so its delete is refused. The transaction BeforeDelete opened
  // must end along with that refusal.
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'outro' where CODIGOPROTOCOLO = 1"));
  dados->First();
  EXPECT_NE(ErroDe([&] { dados->Delete(); }), QString());
  EXPECT_FALSE(nDMConexao()->EmTransacao());

  // The connection writes for real again.
  dados->BeforeDelete = nullptr;
  ExecutarSQLDireto(QStringLiteral("update PROTOCOLO set OBSERVACAO = 'gravado' where CODIGOPROTOCOLO = 5"));
  const std::unique_ptr<TnDMConexao> outra = OutraConexao();
  // A second connection sees only committed data, so reading the new value there shows that no
  // transaction was left open on the first.
  QSqlQuery lida = outra->Executar(QStringLiteral("select OBSERVACAO from PROTOCOLO where CODIGOPROTOCOLO = 5"));
  ASSERT_TRUE(lida.next());
  EXPECT_EQ(lida.value(0).toString(), QStringLiteral("gravado"));
}
