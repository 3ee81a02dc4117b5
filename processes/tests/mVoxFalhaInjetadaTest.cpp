// Every saving operation that writes several rows, held to one promise: a
// failure of any one of its statements leaves the database exactly as it was
// and the screen as the user left it, the user reads the operation's message
// with the database's refusal, and saving again without the failure does the
// work once. Each operation is one entry of the table below: a new saving
// process is covered by adding its entry.
//
// The statements of a save are counted by failing them in turn: the first
// run whose Nth statement is never reached is the save done whole, with N-1
// statements, after every earlier one was refused.
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "mVoxDMProtocoloDocMovimento_U.h"
#include "mVoxDMProtocoloItem_U.h"
#include "mVoxDMProtocolo_U.h"
#include "mVoxDPArquivarDocs_U.h"
#include "mVoxDPBaixarProtocolo_U.h"
#include "mVoxDPConfiguracaoEntrega_U.h"
#include "mVoxDPConfiguradorTipoGrupo_U.h"
#include "mVoxDPConfigurarRotaEntrega_U.h"
#include "mVoxDPDocumentosPendentes_U.h"
#include "mVoxDPGerarDocumento_U.h"
#include "mVoxDPGerarProIndividual_U.h"
#include "mVoxDPGerarProtocolo_U.h"
#include "mVoxGeracaoMarcadaTeste_U.h"
#include "mVoxPkTeste_U.h"
#include "mVoxProtocoloTeste_U.h"
#include "mVoxSFuncoes_U.h"
#include "nDBGrid_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogosTeste_U.h"
#include "nFalhaInjetada_U.h"
#include "nFotoBanco_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoesProcesso_U.h"
#include "nParamsSalvosTeste_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// A screen made ready to save, as the user leaves it before pressing Gravar.
struct TnTelaPronta {
  // Answers the save's questions and saves as the user does; the message the
  // user reads, empty when it saved.
  std::function<QString()> Gravar;
  // What the screen holds that a failed save must leave: rows, marks and
  // the current row.
  std::function<QStringList()> Tela;
  // Run after the save that succeeded: the work is in the database once.
  std::function<void()> Conferir;
};

// One saving operation under test: its name, the start its error message must have, and how to
// bring its screen to the point just before saving.
struct TnOperacaoGravacao {
  // Used as the test's name suffix by the instantiation at the end, so each name must be unique
  // and usable as a test name.
  const char *Nome;
  // What the operation's own message puts before the database's refusal.
  QString Prefixo;
  // Seeds the database and opens the process. It receives the dialog double so it can queue
  // answers, either now or inside the Gravar it returns.
  std::function<TnTelaPronta(TnDialogosTeste &)> Preparar;
};

// Returns the first column of the first row, or a null QVariant when the query gives no row; toInt
// on that null then yields 0.
QVariant Consultar(const QString &sql, const QVariantList &valores = {}) {
  QSqlQuery q = nDMConexao()->Executar(sql, valores);
  return q.next() ? q.value(0) : QVariant();
}
// Builds the count query, adding a where clause only when a condition is given. For example,
// ("PROTOCOLO", "CODIGOPROTOCOLO = 12") gives "select count(*) from PROTOCOLO where
// CODIGOPROTOCOLO = 12".
int ContarLinhas(const QString &tabela, const QString &condicao = QString()) {
  return Consultar(QStringLiteral("select count(*) from ") + tabela +
                   (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao))
      .toInt();
}
// Chosen over the single-value overload when a QStringList of field names is passed. Each row
// becomes its fields joined with '|', so a row 1, 1, 1 reads "1|1|1".
QStringList Consultar(const QString &sql, const QStringList &campos) {
  QStringList linhas;
  std::unique_ptr<TnClientDataSet> dados = ExecutarSQL(sql);
  for (dados->First(); !dados->Eof(); dados->Next()) {
    QStringList valores;
    for (const QString &campo : campos) valores << dados->FieldByName(campo)->AsString();
    linhas << valores.join(u'|');
  }
  return linhas;
}

// The documents come as a ready list text placed inside "in (...)". For example, "201, 203" counts
// the filing rows of both documents.
int ArquivosDe(const QString &documentos) {
  return ContarLinhas(QStringLiteral("PROTOCOLODOCARQUIVO"), QStringLiteral("CODIGODOCEMP in (%1)").arg(documentos));
}

// Parameterized by an index into Operacoes(), so one test body runs once per operation entry.
class FalhaInjetadaTeste : public TmVoxCadastroTeste, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<TnOperacaoGravacao> &Operacoes();

 protected:
  void SetUp() override {
    TmVoxCadastroTeste::SetUp();
    // Grants the protocol alteration right to the connected user before any operation is prepared,
    // since several of the saves change protocols.
    nDMDireitoUsuario()->SetDireito(nDMConexao()->CodigoUsuario(), QStringLiteral("DireitoAltProtocolo"), u'8');
  }
  void TearDown() override {
    // Deletes the forms that operations opened during preparation. A QPointer whose form is
    // already gone yields null, and deleting null does nothing.
    for (const QPointer<TnFrmVisual> &form : FForms) delete form.data();
    TmVoxCadastroTeste::TearDown();
  }

  // The row where the dataset stands and every row, with the fields named.
  static QStringList Estado(TnClientDataSet &dados, const QStringList &campos) {
    // Every row comes first; the current row is then put at the front. A failed save that moves
    // the cursor or changes the dataset's state therefore shows up as a difference.
    QStringList linhas = Linhas(dados, campos);
    QStringList atual;
    // On an empty dataset there is no current row to read, so the first line reads "atual:  estado
    // N" with nothing between.
    if (!dados.IsEmpty())
      for (const QString &campo : campos) atual << dados.FieldByName(campo)->AsString();
    linhas.prepend(QStringLiteral("atual: ") + atual.join(u'|') +
                   QStringLiteral(" estado %1").arg(static_cast<int>(dados.State())));
    return linhas;
  }

  // The archiving list: each document's envelope and status.
  static QStringList EstadoArquivamento(TmVoxDPArquivarDocs &processo) {
    return Estado(processo.nClientDataSet(), {"CODIGODOCEMP", "CodigoEnvelope", "Status"});
  }

  // The generation of November's debits of the types listed, every proposal
  // marked.
  static TnTelaPronta Geracao(const QString &tipos, const QString &empresas, const QString &tipoFolha) {
    QString erro;
    // Opens the generation with every proposal marked; the error text must be empty for the
    // preparation to count as done.
    TmVoxDPGerarProtocolo *processo = GeracaoMarcada(tipos, empresas, tipoFolha, erro);
    EXPECT_NE(processo, nullptr);
    EXPECT_EQ(erro, QString());
    // The proposal and item counts are taken now, from what the screen offers, so that Conferir
    // can check the save wrote exactly that many rows.
    const QStringList propostas = Linhas(*processo->ClientDataSet(), {QStringLiteral("CODIGOPROTOCOLO")});
    const int itens = static_cast<int>(Linhas(*processo->ClientDataSetDet(), {QStringLiteral("SEQITEMPRO")}).size());
    EXPECT_GT(itens, 0);
    return {.Gravar = [processo] { return ErroDe([&] { processo->actGravarExecute(nullptr); }); },
            .Tela =
                [processo] {
                  // The screen state covers the proposals with their marks and the items with
                  // their GERAR flag. A refused save must leave both lists as they were.
                  QStringList tela = Estado(*processo->ClientDataSet(), {"CODIGOPROTOCOLO", "CODIGOEMPRESA",
                                                                          "CODIGOESTAB", "TODOSSELECIONADOS"});
                  tela << Estado(*processo->ClientDataSetDet(), {"CODIGOPROTOCOLO", "SEQITEMPRO", "GERAR"});
                  return tela;
                },
            .Conferir =
                [n = static_cast<int>(propostas.size()), itens] {
                  // One protocol for each proposal, and one item for each item listed before the
                  // save.
                  EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLO")), n);
                  EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLOITEM")), itens);
                  // No code above the proposal count: the refused attempts must not have pushed
                  // protocol numbering past it.
                  EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO > %1").arg(n)),
                            0);
                }};
  }

  // The filing register made ready by `preparar`, saved by `gravar`: document
  // 103 then is (or is not) in box 1's envelope 1 with its flag to match.
  static TnTelaPronta RegistroDeArquivo(const std::function<void(TnClientDataSet &)> &preparar,
                                 const std::function<void(TnClientDataSet &)> &gravar, bool arquivado) {
    // Opens the filing register. The two lambdas hold a reference to its dataset rather than a
    // copy, so they see the rows that preparar and each attempt leave.
    TnDMClientDataSet *registro = Criar(QStringLiteral("TmVoxDMProtocoloDocArquivo"));
    EXPECT_NE(registro, nullptr);
    TnClientDataSet &dados = *registro->nClientDataSet;
    preparar(dados);
    return {.Gravar = [&dados, gravar] { return ErroDe([&] { gravar(dados); }); },
            .Tela = [&dados] { return Estado(dados, {"CODIGOCAIXA", "CODIGOENVELOPE", "CODIGODOCEMP"}); },
            .Conferir =
                [arquivado] {
                  // Document 103 must have exactly one filing row when it was filed and none when
                  // it was removed, and exactly one document row whose ARQUIVADO flag agrees.
                  EXPECT_EQ(ArquivosDe(QStringLiteral("103")), arquivado ? 1 : 0);
                  EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"),
                                         QStringLiteral("CODIGODOCEMP = 103 and ARQUIVADO = '%1'").arg(arquivado ? 1 : 0)),
                            1);
                }};
  }

  TnParamsSalvosTeste FParams;
  TnDialogosTeste FDialogos;
  // Static so that the Preparar lambdas in the static Operacoes() can record forms; TearDown then
  // frees them after each test.
  static inline QList<QPointer<TnFrmVisual>> FForms;
};

// Protocol 10 (type "1", company 2/1) whose only open item 1 holds company
// 1's federal debit 2.
void ProtocoloComDebito() {
  // Links company 1's federal debit 2 to protocol 10, so cancelling the protocol's item has a
  // debit to release.
  ExecutarSQLDireto(QStringLiteral("update DEBITOFEDERAL set CODIGOPROTOCOLO = 10 where CODIGOEMPRESA = 1 and "
                                   "CHAVEDEBITOFED = 2"));
  InserirProtocoloTeste({.Codigo = 10, .Data = QDate(2026, 11, 20), .Tipo = QStringLiteral("1")});
  // Item 1 is open and points at the debit through its origin key.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO, DESCRITEM, DATALCTOPRO, "
                                   "CANCELADO, CHAVEORIGEM, CODIGOUSUARIO, DATAHORACADASTRO, ORIGEMDADO) values (10, "
                                   "1, 'Guia', :d, '0', :c, 1, :m, 1)"),
                    {QDate(2026, 11, 20), MontarChaveOrigem(1, 1, 2), QDateTime(QDate(2026, 11, 20), QTime(8, 0))});
  // Item 2 is already cancelled, which leaves item 1 as the only open item of the protocol.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOITEM (CODIGOPROTOCOLO, SEQITEMPRO, DESCRITEM, DATALCTOPRO, "
                                   "CANCELADO, CODIGOUSUARIO, DATAHORACADASTRO, ORIGEMDADO) values (10, 2, 'Velha', "
                                   ":d, '1', 1, :m, 1)"),
                    {QDate(2026, 11, 20), QDateTime(QDate(2026, 11, 20), QTime(8, 0))});
}

// A company document of establishment 2/1, filed nowhere.
void DocumentoDe21(qint64 codigo, int tipo, const QDate &data, const QVariant &origem = QVariant()) {
  // ORIGEMDADO is left null unless the caller passes an origin; DocumentoDe21(90, …, 1) in
  // GeracaoDocumentos passes one.
  ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                   "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO, ORIGEMDADO) values (:c, :t, 2, 1, "
                                   ":d, 'Documento', '0', :o)"),
                    {codigo, tipo, data, origem});
}

// "Arquivar Documentos" on box 1 (establishment 2/1) with documents 201
// (type 1, its own envelope) and 203 (type 3, the shared one) listed.
TmVoxDPArquivarDocs *ArquivamentoCarregado() {
  // Two documents of establishment 2/1 that are not yet filed; they become the rows that the
  // archiving list shows.
  DocumentoDe21(201, 1, QDate(2026, 3, 1));
  DocumentoDe21(203, 3, QDate(2026, 3, 31));
  auto *processo = dynamic_cast<TmVoxDPArquivarDocs *>(CriarDM(QStringLiteral("TmVoxDPArquivarDocs")));
  EXPECT_NE(processo, nullptr);
  // Sets box 1 and pSomenteArq 0 before validation, because ValidarDado and Executar read these
  // parameters when they run.
  processo->npqPowerParam().Param(QStringLiteral("pCodigoCaixaPro"))->SetAsString(QStringLiteral("1"));
  processo->npqPowerParam().Param(QStringLiteral("pSomenteArq"))->SetAsString(QStringLiteral("0"));
  processo->ValidarDado();
  processo->Executar();
  return processo;
}

const std::vector<TnOperacaoGravacao> &FalhaInjetadaTeste::Operacoes() {
  // Built once on first call, as a function-local static, and shared by the instantiation and
  // every test run. Each entry's prefix is what the error message must start with.
  static const std::vector<TnOperacaoGravacao> operacoes = {
      {"GeracaoDebitosImpostos", QStringLiteral("Empresa: "),
       [](TnDialogosTeste &) { return Geracao(QStringLiteral("1;3"), QString(), QString()); }},
      {"GeracaoFolha", QStringLiteral("Empresa: "),
       [](TnDialogosTeste &) { return Geracao(QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("1")); }},
      {"GeracaoFinanceiroComParcelas", QStringLiteral("Empresa: "),
       [](TnDialogosTeste &) {
         // Invoice 2001 of person 2, paid in two installments: two items
         // that stamp it in turn.
         ExecutarSQLDireto(QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, DATAEMISSAONS, "
                                          "VALORLIQUIDO, VISTAPRAZO, CANCELADANS) values (1, 'NFS', 2001, :d, "
                                          "'200.00', 1, 0)"),
                           {QDate(2026, 11, 5)});
         // Same invoice and installments as the keyboard test of Gerar Protocolo, here reached
         // through the marked generation of types 11 and 12.
         for (const char *parcela : {"NFS-2001-1", "NFS-2001-2"})
           ExecutarSQLDireto(
               QStringLiteral("insert into CONTARECEBER (CODIGOESCRIT, NUMERODCTOCR, SERIENS, NUMERONS, "
                              "CODIGOCLIENTE, DATAEMISSAOCR, DATAVCTOCR, VALORCR, NOSSONUMERO) values (1, :d, 'NFS', "
                              "2001, 2, :e, :v, '100.00', 95)"),
               {QString::fromLatin1(parcela), QDate(2026, 11, 5), QDate(2026, 11, 25)});
         return Geracao(QStringLiteral("11;12"), QStringLiteral("1"), QString());
       }},
      {"ProtocoloIndividual", QString(),
       [](TnDialogosTeste &) {
         auto *processo =
             dynamic_cast<TmVoxDPGerarProIndividual *>(CriarDM(QStringLiteral("TmVoxDPGerarProIndividual")));
         EXPECT_NE(processo, nullptr);
         // The screen of this process is its parameter list. pCodigoPro is included, so a refused
         // save that writes back a protocol code counts as a change.
         auto valores = [processo] {
           QStringList v;
           for (const char *nome : {"pCodigoEmpresa", "pCodigoEstab", "pDataLctoPro", "pObservacao",
                                    "pNatureza", "pDescricaoItem", "pCodigoPro"})
             v << processo->npqPowerParam().Param(QLatin1String(nome))->GetAsVariant().toString();
           return v;
         };
         auto p = [processo](const char *nome) { return processo->npqPowerParam().Param(QLatin1String(nome)); };
         p("pCodigoEmpresa")->SetAsString(QStringLiteral("2"));
         p("pCodigoEstab")->SetAsString(QStringLiteral("1"));
         p("pDataLctoPro")->SetAsString(QStringLiteral("15/10/2026"));
         p("pObservacao")->SetAsString(QStringLiteral("Guias de novembro"));
         p("pNatureza")->SetAsString(QStringLiteral("1"));
         p("pDescricaoItem")->SetAsString(QStringLiteral("DARF e GPS de 11/2026"));
         return TnTelaPronta{
             .Gravar =
                 [processo] {
                   // Executar is the save here; the parameters set above are its only input.
                   return ErroDe([&] { processo->Executar(); });
                 },
             .Tela = valores,
             .Conferir =
                 [processo] {
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLO")), 1);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLOITEM")), 1);
                   // The new protocol's code is written back into pCodigoPro. A value of 1 shows
                   // that the refused attempts used up no code.
                   EXPECT_EQ(processo->npqPowerParam().Param(QStringLiteral("pCodigoPro"))->GetAsVariant().toLongLong(),
                             1);
                 }};
       }},
      {"CancelamentoItemEProtocolo", QString(),
       [](TnDialogosTeste &) {
         ProtocoloComDebito();
         TnDMClientDataSet *registro = Criar(QStringLiteral("TmVoxDMProtocolo"));
         EXPECT_NE(registro, nullptr);
         FForms << registro->CriarForm();
         TmVoxDMProtocoloItem *itens = nullptr;
         // The item register is found among the protocol's detail registers by its type. The last
         // match is kept.
         for (TnDMClientDataSet *detalhe : registro->Detalhes())
           if (auto *i = dynamic_cast<TmVoxDMProtocoloItem *>(detalhe)) itens = i;
         EXPECT_NE(itens, nullptr);
         EXPECT_TRUE(registro->nClientDataSet->Locate(QStringLiteral("CODIGOPROTOCOLO"), 10));
         EXPECT_TRUE(itens->nClientDataSet->Locate(QStringLiteral("SEQITEMPRO"), 1));
         return TnTelaPronta{
             .Gravar =
                 [registro, itens] {
                   // Each attempt locates item 1 again before cancelling, so it acts on the same
                   // row whatever row was current before.
                   itens->nClientDataSet->Locate(QStringLiteral("SEQITEMPRO"), 1);
                   return ErroDe([&] { itens->actCancelarItem(registro); });
                 },
             .Tela =
                 [registro, itens] {
                   QStringList tela = Estado(*registro->nClientDataSet, {"CODIGOPROTOCOLO", "CANCELADO"});
                   tela << Linhas(*itens->nClientDataSet, {"CODIGOPROTOCOLO", "SEQITEMPRO", "CANCELADO"});
                   return tela;
                 },
             .Conferir =
                 [] {
                   // Cancelling the only open item cancels the item, then the protocol, and frees
                   // the debit from protocol 10. Three writes must be undone together.
                   EXPECT_EQ(Consultar(QStringLiteral("select CANCELADO from PROTOCOLOITEM where CODIGOPROTOCOLO = "
                                                      "10 and SEQITEMPRO = 1"))
                                 .toString(),
                             QStringLiteral("1"));
                   EXPECT_EQ(Consultar(QStringLiteral("select CANCELADO from PROTOCOLO where CODIGOPROTOCOLO = 10"))
                                 .toString(),
                             QStringLiteral("1"));
                   EXPECT_EQ(ContarLinhas(QStringLiteral("DEBITOFEDERAL"), QStringLiteral("CODIGOPROTOCOLO = 10")), 0);
                 }};
       }},
      {"BaixaEmLote", QString(),
       [](TnDialogosTeste &dialogos) {
         // Protocols 10, 12 and 13 are open for withdrawal, but only 12 is marked below. Conferir
         // then finds exactly one protocol withdrawn.
         for (const TnProtocoloTeste &p : {TnProtocoloTeste{.Codigo = 10, .Data = QDate(2026, 11, 10)},
                                           TnProtocoloTeste{.Codigo = 12, .Data = QDate(2026, 11, 20)},
                                           TnProtocoloTeste{.Codigo = 13, .Data = QDate(2026, 11, 25)}})
           InserirProtocoloTeste(p);
         auto *processo = dynamic_cast<TmVoxDPBaixarProtocolo *>(CriarDM(QStringLiteral("TmVoxDPBaixarProtocolo")));
         EXPECT_NE(processo, nullptr);
         processo->CriarForm();
         EXPECT_EQ(ErroDe([&] { processo->ExecutarProcesso(); }), QString());
         // Each protocol is withdrawn on its own (what was written before a
         // failure stays written): one protocol is one whole save.
         for (qint64 codigo : {12}) {
           EXPECT_TRUE(processo->nClientDataSet().Locate(QStringLiteral("CODIGOPROTOCOLO"), codigo));
           // Enter on protocol 12's row marks it; the BAIXAR field read by Tela shows that mark.
           processo->nDBGrid()->PressionarTecla(nTeclaEnter);
         }
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   // The answers are queued inside Gravar, not during preparation, because every
                   // attempt discards the queued answers before it saves.
                   dialogos->ResponderCampos({{QStringLiteral("Responsável Recebimento"), QStringLiteral("João")},
                                              {QStringLiteral("Usuário Entrega"), QStringLiteral("2")},
                                              {QStringLiteral("Data Entrega"), QStringLiteral("30/11/2026")},
                                              {QStringLiteral("Hora Entrega"), QStringLiteral("16:45")}});
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela = [processo] { return Estado(processo->nClientDataSet(), {"CODIGOPROTOCOLO", "BAIXAR"}); },
             .Conferir =
                 [] {
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLO"), QStringLiteral("DATAHORABAIXA is not null")), 1);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLO"),
                                          QStringLiteral("CODIGOPROTOCOLO = 12 and DATAHORABAIXA is not null")),
                             1);
                 }};
       }},
      {"ParadasDaRota", nPrefixoOperacaoCancelada(),
       [](TnDialogosTeste &dialogos) {
         ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOROTA (CODIGOROTA, DESCRROTA) values (2, 'Interior')"));
         int seq = 0;
         // Three stops at sequences 3, 6 and 9: (1,1), (2,1) and (2,2).
         for (const auto &[empresa, estab] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{2, 2}})
           ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLOROTAENTREGA (CODIGOROTA, SEQROTA, CODIGOEMPRESA, "
                                            "CODIGOESTAB, OBSERVACAO) values (2, :s, :e, :f, 'Portaria')"),
                             {(++seq) * 3, empresa, estab});
         auto *processo =
             dynamic_cast<TmVoxDPConfigurarRotaEntrega *>(CriarDM(QStringLiteral("TmVoxDPConfigurarRotaEntrega")));
         EXPECT_NE(processo, nullptr);
         processo->npqPowerParam().Param(QStringLiteral("pCodigoRota"))->SetAsString(QStringLiteral("2"));
         processo->Executar();
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   dialogos->ResponderTexto(QStringLiteral("Sim"));
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela = [processo] { return Estado(processo->nClientDataSet(), {"Seq", "CodigoEmpresa", "CodigoEstab"}); },
             .Conferir =
                 [] {
                   // The save renumbers the stops in order, so 3, 6 and 9 become 1, 2 and 3 with
                   // their companies unchanged.
                   EXPECT_EQ(Consultar(QStringLiteral("select SEQROTA, CODIGOEMPRESA, CODIGOESTAB from "
                                                      "PROTOCOLOROTAENTREGA where CODIGOROTA = 2 order by SEQROTA"),
                                       QStringList{"SEQROTA", "CODIGOEMPRESA", "CODIGOESTAB"}),
                             (QStringList{"1|1|1", "2|2|1", "3|2|2"}));
                 }};
       }},
      {"ConfiguracaoEntrega", nPrefixoOperacaoCancelada(),
       [](TnDialogosTeste &dialogos) {
         auto *processo =
             dynamic_cast<TmVoxDPConfiguracaoEntrega *>(CriarDM(QStringLiteral("TmVoxDPConfiguracaoEntrega")));
         EXPECT_NE(processo, nullptr);
         processo->npqPowerParam().Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QStringLiteral("2"));
         processo->npqPowerParam().Param(QStringLiteral("pCodigoEstab"))->SetAsString(QString());
         EXPECT_EQ(ErroDe([&] { processo->ExecutarProcesso(); }), QString());
         // Selects establishment 2/3 of company 2. actConfig then applies group 2 and delivery
         // form 1 from the queued answers, before the save under test.
         EXPECT_TRUE(processo->nClientDataSet().Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QVariantList{2, 3}));
         dialogos->ResponderCampos(
             {{QStringLiteral("Grupo Tipo Doc"), QStringLiteral("2")}, {QStringLiteral("Forma de Entrega"), QStringLiteral("1")}});
         processo->actConfig(nullptr);
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   dialogos->ResponderTexto(QStringLiteral("Sim"));
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela =
                 [processo] {
                   return Estado(processo->nClientDataSet(), {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOGRUPODOC",
                                                              "FORMAENTREGA", "MESMOENDERECOENT"});
                 },
             .Conferir =
                 [] {
                   // Only the 2/3 row is expected to change: it takes group 2, and the 1/1 row
                   // also reads group 2.
                   EXPECT_EQ(Consultar(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOGRUPODOC from "
                                                      "CFGESTABPRO order by CODIGOEMPRESA, CODIGOESTAB"),
                                       QStringList{"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOGRUPODOC"}),
                             (QStringList{"1|1|2", "2|3|2"}));
                 }};
       }},
      {"TiposDoGrupo", nPrefixoOperacaoCancelada(),
       [](TnDialogosTeste &dialogos) {
         auto *processo =
             dynamic_cast<TmVoxDPConfiguradorTipoGrupo *>(CriarDM(QStringLiteral("TmVoxDPConfiguradorTipoGrupo")));
         EXPECT_NE(processo, nullptr);
         processo->npqPowerParam().Param(QStringLiteral("pCodigoGrupoDoc"))->SetAsString(QStringLiteral("1"));
         EXPECT_EQ(ErroDe([&] { processo->ExecutarProcesso(); }), QString());
         // Type 2 is deleted from the list during preparation; the save under test is what removes
         // it from group 1.
         EXPECT_TRUE(processo->nClientDataSet().Locate(QStringLiteral("CODIGOTIPODOC"), 2));
         processo->actDeletarTipo(nullptr);
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   dialogos->ResponderTexto(QStringLiteral("Sim"));
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela = [processo] { return Estado(processo->nClientDataSet(), {"CODIGOTIPODOC"}); },
             .Conferir =
                 [] {
                   // Group 1 keeps types 1, 3 and 4 after type 2 is removed.
                   EXPECT_EQ(Consultar(QStringLiteral("select CODIGOTIPODOC from PROTOCOLOGRUPOTIPODOC where "
                                                      "CODIGOGRUPODOC = 1 order by CODIGOTIPODOC"),
                                       QStringList{"CODIGOTIPODOC"}),
                             (QStringList{"1", "3", "4"}));
                 }};
       }},
      {"ExclusaoDocumentoComMovimentos", QString(),
       [](TnDialogosTeste &) {
         // Document 1 dated 10 November and document 2 dated 20 November, since the day is 10 ×
         // codigo.
         for (int codigo : {1, 2})
           ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCEMP (CODIGODOCEMP, CODIGOTIPODOC, CODIGOEMPRESA, "
                                            "CODIGOESTAB, DATALCTOPRO, DESCRDOCEMP, ARQUIVADO, ORIGEMDADO) values "
                                            "(:c, 1, 2, 1, :d, 'Guias', '0', 2)"),
                             {codigo, QDate(2026, 11, 10 * codigo)});
         // Three movements of document 1 at 8:01, 8:02 and 8:03. Deleting the document must also
         // remove all of them.
         for (int seq : {1, 2, 3})
           ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP, SEQDOCEMP, TIPOLOCAL, "
                                            "CODIGODPTOESCRIT, DATALCTOPRO, DATAHORA, CODIGOUSUARIO, ORIGEMDADO) "
                                            "values (1, :s, '1', 1, :d, :h, 1, 2)"),
                             {seq, QDate(2026, 11, 10), QDateTime(QDate(2026, 11, 10), QTime(8, seq))});
         TnDMClientDataSet *registro = Criar(QStringLiteral("TmVoxDMProtocoloDocEmp"));
         EXPECT_NE(registro, nullptr);
         FForms << registro->CriarForm();
         TnClientDataSet *movimentos = nullptr;
         for (TnDMClientDataSet *detalhe : registro->Detalhes())
           if (dynamic_cast<TmVoxDMProtocoloDocMovimento *>(detalhe)) movimentos = detalhe->nClientDataSet;
         EXPECT_NE(movimentos, nullptr);
         EXPECT_TRUE(registro->nClientDataSet->Locate(QStringLiteral("CODIGODOCEMP"), 1));
         return TnTelaPronta{
             .Gravar =
                 [registro] {
                   // Locates document 1 before each attempt, so Delete always targets the document
                   // with the movements.
                   registro->nClientDataSet->Locate(QStringLiteral("CODIGODOCEMP"), 1);
                   return ErroDe([&] { registro->nClientDataSet->Delete(); });
                 },
             .Tela =
                 [registro, movimentos] {
                   QStringList tela = Estado(*registro->nClientDataSet, {"CODIGODOCEMP", "DESCRDOCEMP"});
                   tela << Linhas(*movimentos, {"CODIGODOCEMP", "SEQDOCEMP"});
                   return tela;
                 },
             .Conferir =
                 [] {
                   // Document 1 and every movement are gone, while document 2, which has no
                   // movements, stays.
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP = 1")), 0);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP = 2")), 1);
                 }};
       }},
      {"GeracaoNotasFiscaisEBoletos", QStringLiteral("Empresa: "),
       [](TnDialogosTeste &) { return Geracao(QStringLiteral("11;12"), QString(), QString()); }},
      {"GeracaoDocumentos", nPrefixoOperacaoCancelada(),
       [](TnDialogosTeste &dialogos) {
         // A document generated earlier in the period, deleted by the run.
         DocumentoDe21(90, 1, QDate(2026, 11, 1), 1);
         auto *processo = dynamic_cast<TmVoxDPGerarDocumento *>(CriarDM(QStringLiteral("TmVoxDPGerarDocumento")));
         EXPECT_NE(processo, nullptr);
         auto p = [processo](const char *nome) { return processo->npqPowerParam().Param(QLatin1String(nome)); };
         p("pCompetInicial")->SetAsString(QStringLiteral("11/2026"));
         p("pCompetFinal")->SetAsString(QStringLiteral("11/2026"));
         p("pCodigoEmpresa")->SetAsString(QStringLiteral("1-2"));
         p("pCodigoEstab")->SetAsString(QString());
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   // The answer is queued inside Gravar for the same reason as elsewhere: answers
                   // are discarded before every attempt.
                   dialogos->Responder(0);
                   return ErroDe([&] { processo->Executar(); });
                 },
             .Tela =
                 [processo] {
                   QStringList v;
                   for (const char *nome : {"pCompetInicial", "pCompetFinal", "pCodigoEmpresa", "pCodigoEstab"})
                     v << processo->npqPowerParam().Param(QLatin1String(nome))->GetAsVariant().toString();
                   return v;
                 },
             .Conferir =
                 [] {
                   // 1/1 expects type 1 in November, 2/1 and 2/2 types 1 and 2.
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("ORIGEMDADO = 1")), 5);
                   // The earlier generated document 90 must be gone, deleted in the same save that
                   // writes the five new ones.
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP = 90")), 0);
                 }};
       }},
      {"RecebimentoDocumentosPendentes", nPrefixoOperacaoCancelada(),
       [](TnDialogosTeste &dialogos) {
         auto *processo =
             dynamic_cast<TmVoxDPDocumentosPendentes *>(CriarDM(QStringLiteral("TmVoxDPDocumentosPendentes")));
         EXPECT_NE(processo, nullptr);
         processo->npqPowerParam().Param(QStringLiteral("pCompet"))->SetAsString(QStringLiteral("03/2026"));
         processo->npqPowerParam().Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QStringLiteral("2"));
         processo->Executar();
         // Marks the pending documents 2 and 5; the save then receives only these two.
         for (qint64 codigo : {2, 5}) {
           EXPECT_TRUE(processo->nClientDataSet().Locate(QStringLiteral("CODIGODOCUMENTO"), codigo));
           processo->actMarcarExecute(nullptr);
         }
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   dialogos->Responder(0);
                   dialogos->ResponderCampos({{QStringLiteral("Usuário Responsável"), QStringLiteral("2")}});
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela =
                 [processo] {
                   return Estado(processo->nClientDataSet(),
                                 {"CODIGODOCUMENTO", "CODIGOEMPRESA", "CODIGOESTAB", "CODIGOTIPODOC", "RECEBIDO"});
                 },
             .Conferir =
                 [] {
                   // Exactly documents 2 and 5 are created, each with one movement at sequence 1.
                   EXPECT_EQ(Consultar(QStringLiteral("select CODIGODOCEMP from PROTOCOLODOCEMP order by 1"),
                                       QStringList{"CODIGODOCEMP"}),
                             (QStringList{"2", "5"}));
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCMOVIMENTO"), QStringLiteral("SEQDOCEMP = 1")), 2);
                 }};
       }},
      {"Arquivamento", QString(),
       [](TnDialogosTeste &dialogos) {
         TmVoxDPArquivarDocs *processo = ArquivamentoCarregado();
         // Marks every listed document before the save. The answer "Diversos" is queued in Gravar
         // for the envelope that the save asks about.
         processo->actMarcarTodasExecute(nullptr);
         return TnTelaPronta{
             .Gravar =
                 [processo, &dialogos] {
                   dialogos->ResponderTexto(QStringLiteral("Diversos"));
                   return ErroDe([&] { processo->actGravarExecute(nullptr); });
                 },
             .Tela = [processo] { return EstadoArquivamento(*processo); },
             .Conferir =
                 [] {
                   EXPECT_EQ(ArquivosDe(QStringLiteral("201, 203")), 2);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("ARQUIVADO = '1'")), 2);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 2);
                   // The first envelope of box 1 is skipped. The rest must be "Guias de Impostos"
                   // and then the new "Diversos".
                   EXPECT_EQ(Consultar(QStringLiteral("select DESCRENVELOPE from PROTOCOLODOCENVELOPE where "
                                                      "CODIGOCAIXA = 1 order by CODIGOENVELOPE"),
                                       QStringList{"DESCRENVELOPE"})
                                 .mid(1),
                             (QStringList{"Guias de Impostos", "Diversos"}));
                 }};
       }},
      {"RemocaoDoArquivo", QString(),
       [](TnDialogosTeste &dialogos) {
         TmVoxDPArquivarDocs *processo = ArquivamentoCarregado();
         processo->actMarcarTodasExecute(nullptr);
         // This answer and this save run during preparation, before the snapshot, so the filed
         // state is the starting point. Only the removal that follows is under test.
         dialogos->ResponderTexto(QStringLiteral("Diversos"));
         EXPECT_EQ(ErroDe([&] { processo->actGravarExecute(nullptr); }), QString());
         processo->actMarcarRemoverTodasExecute(nullptr);
         return TnTelaPronta{
             .Gravar = [processo] { return ErroDe([&] { processo->actGravarExecute(nullptr); }); },
             .Tela = [processo] { return EstadoArquivamento(*processo); },
             .Conferir =
                 [] {
                   // Removal undoes the filing: no filing rows, no filed flags and no movements
                   // remain.
                   EXPECT_EQ(ArquivosDe(QStringLiteral("201, 203")), 0);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("ARQUIVADO = '1'")), 0);
                   EXPECT_EQ(ContarLinhas(QStringLiteral("PROTOCOLODOCMOVIMENTO")), 0);
                 }};
       }},
      {"EntradaDeArquivoComMarca", QString(),
       [](TnDialogosTeste &) {
         DocumentoDe21(103, 1, QDate(2026, 11, 10));
         return RegistroDeArquivo(
             [](TnClientDataSet &dados) {
               // Appends box 1, envelope 1 and document 103 without posting. The Post in gravar is
               // the save under test.
               dados.Append();
               dados.FieldByName(QStringLiteral("CODIGOCAIXA"))->SetAsInteger(1);
               dados.FieldByName(QStringLiteral("CODIGOENVELOPE"))->SetAsInteger(1);
               dados.FieldByName(QStringLiteral("CODIGODOCEMP"))->SetAsInteger(103);
             },
             [](TnClientDataSet &dados) { dados.Post(); }, true);
       }},
      {"SaidaDeArquivoComMarca", QString(),
       [](TnDialogosTeste &) {
         DocumentoDe21(103, 1, QDate(2026, 11, 10));
         // Starts from document 103 already filed in box 1, envelope 1, with its flag set, so the
         // Delete in gravar removes it.
         ExecutarSQLDireto(QStringLiteral("update PROTOCOLODOCEMP set ARQUIVADO = '1' where CODIGODOCEMP = 103"));
         ExecutarSQLDireto(QStringLiteral("insert into PROTOCOLODOCARQUIVO (CODIGOCAIXA, CODIGOENVELOPE, "
                                          "CODIGODOCEMP) values (1, 1, 103)"));
         return RegistroDeArquivo(
             [](TnClientDataSet &dados) { EXPECT_TRUE(dados.Locate(QStringLiteral("CODIGODOCEMP"), 103)); },
             [](TnClientDataSet &dados) {
               // Locates document 103 again before each attempt, so Delete always hits it.
               dados.Locate(QStringLiteral("CODIGODOCEMP"), 103);
               dados.Delete();
             },
             false);
       }},
  };
  return operacoes;
}

}  // namespace

TEST_P(FalhaInjetadaTeste, EveryStatementFailingLeavesTheDatabaseAndTheScreenAndSavingAgainWorksOnce) {
  // GetParam is the index produced by the Range in the instantiation below.
  const TnOperacaoGravacao &operacao = Operacoes().at(static_cast<size_t>(GetParam()));
  FDialogos->SetAceitarMensagens(true);
  TnTelaPronta tela = operacao.Preparar(FDialogos);
  // Stops before any snapshot if preparation failed, since every later comparison would start from
  // a broken state.
  ASSERT_FALSE(HasFailure());
  // Taken once after preparation. Every refused attempt must return both the screen and the
  // database to exactly these.
  const QStringList antesTela = tela.Tela();
  const TnFotoBanco antes = TnFotoBanco::Tirar();

  int instrucoes = 0;
  for (int n = 1;; ++n) {
    // Caps the counting at 999 attempts, so a save that never runs out of statements fails instead
    // of looping forever.
    ASSERT_LT(n, 1000) << "a save that never ends";
    // Clears queued answers left over by a refused attempt, so each attempt answers only what its
    // own Gravar queues.
    FDialogos->DescartarRespostas();
    QString erro;
    TnFalhaInjetada falha(n);
    erro = tela.Gravar();
    if (!falha.Disparou()) {
      // Fewer than n statements: the save ran whole.
      ASSERT_EQ(erro, QString());
      // The statements this whole run executed. Each of them failed once in an earlier attempt,
      // which is why the report prints the same number twice.
      instrucoes = falha.Contadas();
      break;
    }
    SCOPED_TRACE(QStringLiteral("instrução %1: %2").arg(n).arg(falha.Instrucao()).toStdString());
    // The database's refusal for statement n must reach the user's message.
    EXPECT_TRUE(erro.contains(TnFalhaInjetada::Mensagem(n))) << erro.toStdString();
    EXPECT_TRUE(erro.startsWith(operacao.Prefixo)) << erro.toStdString();
    // No transaction may be left open after a refused save.
    EXPECT_FALSE(nDMConexao()->EmTransacao());
    EXPECT_EQ(TnFotoBanco::Tirar().Diferencas(antes), QStringList());
    EXPECT_EQ(tela.Tela(), antesTela);
    // Stops at the first attempt that broke the promise. Later attempts would start from a changed
    // database and only repeat the failure.
    if (HasFailure()) return;
  }
  EXPECT_GT(instrucoes, 0);
  // The successful save must have changed something, or the comparisons above proved nothing.
  EXPECT_NE(TnFotoBanco::Tirar().Diferencas(antes), QStringList());
  tela.Conferir();
  std::printf("[ falhas   ] %s: %d instruções, %d falhas injetadas, todas desfeitas\n", operacao.Nome, instrucoes,
              instrucoes);
}

// One test per entry of Operacoes(), named by the entry's Nome.
INSTANTIATE_TEST_SUITE_P(Gravacoes, FalhaInjetadaTeste,
                         ::testing::Range(0, static_cast<int>(FalhaInjetadaTeste::Operacoes().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return std::string(FalhaInjetadaTeste::Operacoes().at(static_cast<size_t>(info.param)).Nome);
                         });
