/*
 * Lets the user choose a document box, loads the documents already filed in it and, unless
 * "Somente Arquivados" is Sim, the unfiled documents of the box's company and establishment, then
 * saves the user's marks. ValidarDado fixes FCaixa and FSomenteArq. Executar then reloads the grid
 * through CarregarDados, which also proposes envelope numbers and keeps type descriptions in
 * FListaEnvelopes. The grid actions only change each row's Status; FEmManutencao lets the remove
 * actions edit filed rows. actGravarExecute prepares FSQL, asks for missing envelope descriptions,
 * and writes every marked row in one transaction through GravarNovo or RemoverArquivo, then
 * reloads.
 */
#include "mVoxDPArquivarDocs_U.h"

#include <QDateTime>
#include <QSet>
#include <vector>

#include "nAoSair_U.h"
#include "nCadastroIndividual_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nColunaGrid_U.h"
#include "nCores_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDialetoSQL_U.h"
#include "nDefinicao_U.h"
#include "nDesenhoCelula_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nException_U.h"
#include "nFraCtrlNDLink_U.h"
#include "nFraProgresso_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoesProcesso_U.h"
#include "nSQLDataSet_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// Aliases under which the constructor adds the parameters and under which Param() reads them back.
const QString kParamCaixa = QStringLiteral("pCodigoCaixaPro");
const QString kParamSomenteArq = QStringLiteral("pSomenteArq");
const QString kParamEnvelope = QStringLiteral("pCodigoEnvelope");
const QString kParamDataInicial = QStringLiteral("pDataInicial");
const QString kParamDataFinal = QStringLiteral("pDataFinal");
const QString kParamDocEmp = QStringLiteral("pCodigoDocEmp");
const QString kParamTipoDoc = QStringLiteral("pCodigoTipoDoc");

// Rows already linked to the chosen box, with STATUS fixed at 1 and the envelope taken from the
// link; CarregarDados appends the envelope interval and MontarFiltro's filter directly after the
// trailing where-clause.
const QString kSQLArquivados = QStringLiteral(
    "select A.CODIGOENVELOPE ,A.CODIGODOCEMP ,D.DESCRDOCEMP ,D.DATALCTOPRO ,D.CODIGOTIPODOC ,cast(1 as Integer) "
    "STATUS ,T.GERARENVELOPE from PROTOCOLODOCARQUIVO A join PROTOCOLODOCEMP D on D.CODIGODOCEMP = A.CODIGODOCEMP "
    "join PROTOCOLOTIPODOC T on T.CODIGOTIPODOC = D.CODIGOTIPODOC where A.CODIGOCAIXA = :pCodigoCaixa ");
// Starts with " union" so it can follow the first select as is; unfiled documents (ARQUIVADO '0')
// come with envelope 0 and STATUS 2, and UNION drops rows that are exact duplicates.
const QString kSQLNaoArquivados = QStringLiteral(
    " union select cast(0 as Integer) ENVELOPE ,D.CODIGODOCEMP ,D.DESCRDOCEMP ,D.DATALCTOPRO ,D.CODIGOTIPODOC "
    ",cast(2 as Integer) STATUS ,T.GERARENVELOPE from PROTOCOLODOCEMP D join PROTOCOLOTIPODOC T on "
    "T.CODIGOTIPODOC = D.CODIGOTIPODOC where D.ARQUIVADO = '0' ");

// Read once per document type while envelopes are proposed, for the flag and for the description a
// new envelope will get.
const QString kSQLTipoDoc =
    QStringLiteral("select GERARENVELOPE ,DESCRTIPODOC from PROTOCOLOTIPODOC where CODIGOTIPODOC = :pCodigoTipoDoc");

// The stored state of a document, read inside the save: its flag, date,
// how many envelopes hold it, and its last movement's number.
const QString kSQLDocumento = QStringLiteral(
    "select D.ARQUIVADO ,D.DATALCTOPRO ,(select count(*) from PROTOCOLODOCARQUIVO A where A.CODIGODOCEMP = "
    "D.CODIGODOCEMP) QTDARQUIVO ,(select coalesce(max(M.SEQDOCEMP), 0) from PROTOCOLODOCMOVIMENTO M where "
    "M.CODIGODOCEMP = D.CODIGODOCEMP) ULTIMASEQ from PROTOCOLODOCEMP D where D.CODIGODOCEMP = :pCodigoDocEmp");
// Ordered by envelope, so RemoverArquivo's default is the lowest envelope that links the document
// to this box.
const QString kSQLEnvelopesDoc = QStringLiteral(
    "select CODIGOENVELOPE from PROTOCOLODOCARQUIVO where CODIGOCAIXA = :pCodigoCaixa and CODIGODOCEMP = "
    ":pCodigoDocEmp order by CODIGOENVELOPE");
// The latest movement: the row holding the highest SEQDOCEMP of the document, with the same named
// parameter used twice.
const QString kSQLUltimoMov = QStringLiteral(
    "select SEQDOCEMP ,OBSERVACAO from PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = :pCodigoDocEmp and SEQDOCEMP = "
    "(select max(SEQDOCEMP) from PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = :pCodigoDocEmp)");
// A count, so the result always has one row; PerguntarEnvelopes and ChecarCadastrarEnvelope both
// test QTD > 0.
const QString kSQLExisteEnvelope = QStringLiteral(
    "select count(*) QTD from PROTOCOLODOCENVELOPE where CODIGOCAIXA = :pCodigoCaixa and CODIGOENVELOPE = "
    ":pCodigoEnvelope");
const QString kSQLInsertEnvelope = QStringLiteral(
    "insert into PROTOCOLODOCENVELOPE (CODIGOCAIXA ,CODIGOENVELOPE ,DESCRENVELOPE) values (:pCodigoCaixa "
    ",:pCodigoEnvelope ,:pDescrEnvelope) ");
// Bound by position: box, envelope, document.
const QString kSQLInsert = QStringLiteral(
    "insert into PROTOCOLODOCARQUIVO ( CODIGOCAIXA ,CODIGOENVELOPE ,CODIGODOCEMP) values (:pCODIGOCAIXA "
    ",:pCODIGOENVELOPE ,:pCODIGODOCEMP) ");
// Eight parameters bound by position in GravarNovo, in the order of the column list.
const QString kSQLInsertMov = QStringLiteral(
    "insert into PROTOCOLODOCMOVIMENTO (CODIGODOCEMP ,SEQDOCEMP ,OBSERVACAO ,TIPOLOCAL ,DATALCTOPRO ,DATAHORA "
    ",CODIGOUSUARIO ,ORIGEMDADO) values (:pCODIGODOCEMP ,:pSEQDOCEMP ,:pOBSERVACAO ,:pTIPOLOCAL ,:pDATALCTOPRO "
    ",:pDATAHORA ,:pCODIGOUSUARIO ,:pORIGEMDADO) ");
const QString kSQLDelete = QStringLiteral(
    "delete from PROTOCOLODOCARQUIVO where CODIGOCAIXA = :pCodigoCaixa and CODIGOENVELOPE = :pCodigoEnvelope and "
    "CODIGODOCEMP = :pCodigoDocEmp ");
// Removes a single movement, picked by document and sequence.
const QString kSQLDeleteMov = QStringLiteral(
    "delete from PROTOCOLODOCMOVIMENTO where CODIGODOCEMP = :pCodigoDocEmp and SEQDOCEMP = :pSeqDocEmp ");
const QString kSQLUpdateDoc =
    QStringLiteral("update PROTOCOLODOCEMP set ARQUIVADO = :pArquivado  where CODIGODOCEMP = :pCodigoDocEmp");

// Prefix of the observation GravarNovo writes; RemoverArquivo knows its own movement by this
// prefix together with the "  -  Caixa N" suffix.
const QString kObservacao = QStringLiteral("Arquivado em ");

// Display names for the stored values 1 to 4; the first two match the STATUS the load query
// returns.
const QStringList kNomesStatus = {QStringLiteral("Arquivado=1"), QStringLiteral("Não Arquivado=2"),
                                  QStringLiteral("A Arquivar=3"), QStringLiteral("A Remover=4")};

// The envelope's description fits its column: cut in characters, never
// inside one.
QString DescricaoEnvelope(const QString &texto) {
  // The column takes 50 characters; a surrogate pair counts once.
  constexpr int kTamanho = 50;
  QString descricao = texto.trimmed();
  int caracteres = 0;
  // Low surrogates are skipped, so the count advances once per code point. When the 51st one
  // begins at index i, left(i) keeps whole pairs: 49 plain letters and an emoji (indexes 49 and
  // 50) keep all 51 code units.
  for (qsizetype i = 0; i < descricao.size(); ++i) {
    if (descricao.at(i).isLowSurrogate()) continue;
    if (++caracteres > kTamanho) return descricao.left(i);
  }
  return descricao;
}

// A prepared statement on the process connection.
std::unique_ptr<TnSQLDataSet> Preparar(const QString &sql) {
  // The caller owns the statement, and it stays prepared until the pointer is freed.
  auto comando = std::make_unique<TnSQLDataSet>(nDMConexao());
  comando->SetCommandText(sql);
  comando->SetPrepared(true);
  return comando;
}

}  // namespace

// Direct pointers to the grid dataset's fields, bound by the names given to AddFieldDef in
// DataModuleCreate; a renamed field must be renamed in both places.
struct TmVoxDPArquivarDocs::TnCampos {
  TnField *CodigoEnvelope = nullptr;
  TnField *CodigoDocEmp = nullptr;
  TnField *DataLctoDoc = nullptr;
  TnField *CodigoTipoDoc = nullptr;
  TnField *Status = nullptr;
  void Mapear(TnClientDataSet &d) {
    d.MapearCampo(CodigoEnvelope, QStringLiteral("CodigoEnvelope"));
    d.MapearCampo(CodigoDocEmp, QStringLiteral("CODIGODOCEMP"));
    d.MapearCampo(DataLctoDoc, QStringLiteral("DataLctoDoc"));
    d.MapearCampo(CodigoTipoDoc, QStringLiteral("CodigoTipoDoc"));
    d.MapearCampo(Status, QStringLiteral("Status"));
  }
};

// The statements of one save.
struct TmVoxDPArquivarDocs::TnSQL {
  // Every member is prepared as it is constructed, so PrepararSQL prepares all ten statements
  // before the first row is written, and FSQL.reset() frees them.
  std::unique_ptr<TnSQLDataSet> Documento = Preparar(kSQLDocumento);
  std::unique_ptr<TnSQLDataSet> EnvelopesDoc = Preparar(kSQLEnvelopesDoc);
  std::unique_ptr<TnSQLDataSet> UltimoMov = Preparar(kSQLUltimoMov);
  std::unique_ptr<TnSQLDataSet> ExisteEnvelope = Preparar(kSQLExisteEnvelope);
  std::unique_ptr<TnSQLDataSet> InsertEnvelope = Preparar(kSQLInsertEnvelope);
  std::unique_ptr<TnSQLDataSet> Insert = Preparar(kSQLInsert);
  std::unique_ptr<TnSQLDataSet> InsertMov = Preparar(kSQLInsertMov);
  std::unique_ptr<TnSQLDataSet> Delete = Preparar(kSQLDelete);
  std::unique_ptr<TnSQLDataSet> DeleteMov = Preparar(kSQLDeleteMov);
  std::unique_ptr<TnSQLDataSet> UpdateDoc = Preparar(kSQLUpdateDoc);
};

// Declares the panel: the box is a required link to PROTOCOLODOCCAIXA, and the other parameters
// only narrow the load.
TmVoxDPArquivarDocs::TmVoxDPArquivarDocs() {
  TnpqPowerParam &params = npqPowerParam();
  params.SetCaption(QStringLiteral("Arquivar Documentos"));
  params.Adicionar({.Alias = kParamCaixa,
                    .Tipo = TnTipoParam::Link,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("CODIGOCAIXAPRO"),
                    .TabelaLink = QStringLiteral("PROTOCOLODOCCAIXA"),
                    .CampoLink = QStringLiteral("CODIGOCAIXA")});
  // An unknown box is the validation's question (register it?), not a
  // second message on leaving the field.
  if (auto *link = dynamic_cast<TnFraCtrlNDLink *>(params.Param(kParamCaixa)->Editor()))
    link->SetChecarNaSaida(false);
  // Defaults to "0" (Não), so unfiled documents are loaded too unless the user picks Sim.
  params.Adicionar({.Alias = kParamSomenteArq,
                    .Caption = QStringLiteral("Somente Arquivados"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("0"),
                    .Obrigatorio = true,
                    .Valores = QStringLiteral("Sim=1;Não=0;")});
  // Free text that FilterInterval turns into an interval; CarregarDados applies it only to the
  // filed half of the query.
  params.Adicionar(
      {.Alias = kParamEnvelope, .Tipo = TnTipoParam::Texto, .Dicionario = QStringLiteral("CODIGOENVELOPE")});
  // The date range applies only when the start date is filled; an empty or invalid end date
  // becomes the connection's current date.
  params.Adicionar({.Alias = kParamDataInicial,
                    .Caption = QStringLiteral("Data Inicial"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = kParamDataFinal,
                    .Caption = QStringLiteral("Data Final"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
  // The document and type selections go into MontarFiltro, so they narrow both halves of the
  // query.
  params.Adicionar({.Alias = kParamDocEmp,
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGODOCEMP"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = kParamTipoDoc,
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOTIPODOC"),
                    .MultiSelecao = true});
}

TmVoxDPArquivarDocs::~TmVoxDPArquivarDocs() = default;

// A single menu entry under the archiving category.
QList<TnMenuDecl> TmVoxDPArquivarDocs::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("01 Cadastros\\05 Arquivamento");
  menu.Caption = QStringLiteral("Arquivar Documentos");
  menu.Index = 1;
  menu.Separador = true;
  menu.CriarHTTP = true;
  menu.Modulo = QStringLiteral("mVox");
  return {menu};
}

// The field pointers stored with the grid dataset, shared by every handler below.
TmVoxDPArquivarDocs::TnCampos &TmVoxDPArquivarDocs::Campos() { return nClientDataSet().Mapeamento<TnCampos>(); }

// Builds the in-memory grid dataset and wires its events. FOpcao and FOpcaoRemove start on the
// states the "all" buttons flip away from, so the first press marks rows to archive or to remove.
void TmVoxDPArquivarDocs::DataModuleCreate() {
  TnDMPowerParamTab::DataModuleCreate();
  ConfigurarGridConfiguracao();
  SetMsgTreeExibir(true);
  FListaEnvelopes.clear();
  FOpcao = stNaoArquivado;
  FOpcaoRemove = stArquivado;

  TnClientDataSet &dados = nClientDataSet();
  dados.SetnLogChanges(false);
  dados.AddFieldDef(QStringLiteral("CodigoEnvelope"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("CODIGODOCEMP"), TnFieldType::LargeInt);
  dados.AddFieldDef(QStringLiteral("DataLctoDoc"), TnFieldType::DateTime);
  dados.AddFieldDef(QStringLiteral("CodigoTipoDoc"), TnFieldType::SmallInt);
  dados.AddFieldDef(QStringLiteral("Status"), TnFieldType::SmallInt);
  dados.CreateDataSet();
  // Called directly once, because CreateDataSet has already run before the BeforeOpen handler is
  // attached.
  nClientDataSetBeforeOpen(dados);
  dados.BeforeOpen = [this](TnClientDataSet &d) { nClientDataSetBeforeOpen(d); };
  dados.AfterEdit = [this](TnClientDataSet &d) { nClientDataSetAfterEdit(d); };
  dados.AfterInsert = [this](TnClientDataSet &d) { nClientDataSetAfterInsert(d); };
  dados.BeforeDelete = [this](TnClientDataSet &d) { nClientDataSetBeforeDelete(d); };
}

void TmVoxDPArquivarDocs::nClientDataSetBeforeOpen(TnClientDataSet &dataSet) {
  // Until fields exist there is nothing to describe.
  if (dataSet.FieldCount() == 0) return;
  TnField *envelope = dataSet.FieldByName(QStringLiteral("CodigoEnvelope"));
  envelope->Definicao().SetDicionario(QStringLiteral("CODIGOENVELOPE"));
  // Screen limits: nine digits for the envelope and four for the type.
  envelope->Definicao().SetTamanhoMaximo(9);
  dataSet.FieldByName(QStringLiteral("CODIGODOCEMP"))->Definicao().SetDicionario(QStringLiteral("CODIGODOCEMP"));
  dataSet.FieldByName(QStringLiteral("DataLctoDoc"))->SetDisplayLabel(QStringLiteral("Data Lcto"));
  TnField *tipo = dataSet.FieldByName(QStringLiteral("CodigoTipoDoc"));
  tipo->Definicao().SetDicionario(QStringLiteral("CODIGOTIPODOC"));
  tipo->Definicao().SetTamanhoMaximo(4);
  Dicionario(dataSet);
  AddFieldLookup(dataSet);
  // The state shows and takes its names while the field keeps 1..4.
  TnField *status = dataSet.FieldByName(QStringLiteral("Status"));
  status->SetDisplayLabel(QStringLiteral("Status"));
  status->Definicao().SetNomesValores(kNomesStatus);
  status->Definicao().SetTipoControle(TnTipoControle::ComboBox);
  status->Definicao().LigarTextos();
}

// --- parameters

bool TmVoxDPArquivarDocs::CaixaExiste() const {
  // A zero code, which is also what an unreadable entry becomes, fails at once without a query.
  return FCaixa > 0 &&
         nDMSQLDataSet()->PegarTemRegistro(QStringLiteral("PROTOCOLODOCCAIXA"), QStringLiteral("CODIGOCAIXA"),
                                           QStringLiteral("CODIGOCAIXA = ") + QString::number(FCaixa));
}

void TmVoxDPArquivarDocs::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  bool numero = false;
  // A non-numeric box becomes 0, which CaixaExiste rejects, so the load and the save then find
  // nothing to do.
  const int caixa = Param(kParamCaixa).trimmed().toInt(&numero);
  FCaixa = numero ? caixa : 0;
  const int somente = Param(kParamSomenteArq).trimmed().toInt(&numero);
  // An unreadable combo value counts as 1, so only filed rows load.
  FSomenteArq = (numero ? somente : 1) == 1;

  // A code the user chose not to register is not asked about again (the
  // run validates once more before it loads, the save reloads).
  auto *link = dynamic_cast<TnFraCtrlNDLink *>(npqPowerParam().Param(kParamCaixa)->Editor());
  // The question is asked only when the link editor exists, the code is not the one refused last,
  // and the link does not find it.
  if (!link || FCaixa == FCaixaRecusada || link->Existe()) return;
  if (nMessageDlg(QStringLiteral("A caixa informada não foi encontrada!\r\nDeseja cadastrar?"),
                  TMsgDlgType::mtConfirmation, nBotoesSimNao()) != 0) {
    // Any answer other than 0 records the refusal; typing a different code asks again.
    FCaixaRecusada = FCaixa;
    return;
  }
  // Opens the box registration with the typed code filled in, then Checar re-tests the link once
  // that form returns.
  nAbrirCadastroIndividual(QStringLiteral("TmVoxDMProtocoloDocCaixa"), {QStringLiteral("CODIGOCAIXA")}, {FCaixa});
  link->Checar();
}

// --- the run

void TmVoxDPArquivarDocs::Executar() {
  TnDMPowerParamTab::Executar();
  TnClientDataSet &dados = nClientDataSet();
  // A pending edit is dropped and old rows are emptied, so the grid only shows what this load
  // finds.
  if (dados.State() != TnDataSetState::Browse) dados.Cancel();
  if (dados.Active() && !dados.IsEmpty()) dados.EmptyDataSet();
  CriarProgresso()->MostrarCircular(QStringLiteral("Carregando dados..."));
  // Runs on leaving, even when CarregarDados throws: a fresh load has no unsaved changes and the
  // progress goes away.
  TnAoSair fim([&] {
    SetTemAlteracao(false);
    LiberarProgresso();
  });
  CarregarDados();
}

// The box's company and establishment limit both halves of the union. The date clause only adds
// placeholders; CarregarDados binds them when the start date is filled.
QString TmVoxDPArquivarDocs::MontarFiltro(const QString &empresa, const QString &estab) const {
  QString filtro = QStringLiteral(" and CODIGOEMPRESA = ") + empresa + QStringLiteral(" AND CODIGOESTAB = ") + estab +
                   QStringLiteral(" ");
  const QString documentos = Param(kParamDocEmp).trimmed();
  if (!documentos.isEmpty()) filtro += FilterInterval(QStringLiteral("D.CODIGODOCEMP"), documentos, 1, true, 3);
  const QString tipos = Param(kParamTipoDoc).trimmed();
  if (!tipos.isEmpty()) filtro += FilterInterval(QStringLiteral("D.CODIGOTIPODOC"), tipos, 1, true, 3);
  if (!npqPowerParam().Param(kParamDataInicial)->IsNull())
    filtro += QStringLiteral(" AND D.DATALCTOPRO between :pDataInicial and :pDataFinal");
  return filtro;
}

void TmVoxDPArquivarDocs::CarregarDados() {
  // The proposal of one load: descriptions never carry over to another
  // filter or another box.
  FListaEnvelopes.clear();
  // An unknown box loads nothing, leaving the grid empty.
  if (!CaixaExiste()) return;
  // The company and establishment that the filter needs for both halves of the query.
  std::unique_ptr<TnClientDataSet> caixa = ExecutarSQL(
      QStringLiteral("select CODIGOEMPRESA ,CODIGOESTAB from PROTOCOLODOCCAIXA where CODIGOCAIXA = :c"), {FCaixa});
  const QString empresa = QString::number(caixa->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger());
  const QString estab = QString::number(caixa->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger());
  DestruirSQL(caixa);

  const QString filtro = MontarFiltro(empresa, estab);
  QString sql = kSQLArquivados;
  const QString envelopes = Param(kParamEnvelope).trimmed();
  if (!envelopes.isEmpty()) sql += FilterInterval(QStringLiteral("A.CODIGOENVELOPE"), envelopes, 1, true, 3);
  sql += filtro;
  if (!FSomenteArq) sql += kSQLNaoArquivados + filtro;
  // Columns 5, 6 and 4 are type, STATUS and date. Grouping by type is what lets the loop below
  // detect a new type by comparing with the previous row.
  sql += QStringLiteral(" order by 5, 6, 4 ");

  // The box goes first, then the two dates only when the start date is set, matching the
  // placeholders MontarFiltro added.
  QVariantList valores{FCaixa};
  TnpqPowerParam &params = npqPowerParam();
  if (!params.Param(kParamDataInicial)->IsNull()) {
    TnpqParamItem *final = params.Param(kParamDataFinal);
    QDate dataFinal;
    // Example: a start date with an empty end date filters from that start up to the connection's
    // current date.
    if (final->IsNull() || !final->TryGetAsDate(dataFinal) || !dataFinal.isValid()) dataFinal = nDMConexao()->Date();
    valores << params.Param(kParamDataInicial)->GetAsDate() << dataFinal;
  }
  std::unique_ptr<TnClientDataSet> resultado = ExecutarSQL(sql, valores);

  TnClientDataSet &dados = nClientDataSet();
  TnCampos &c = Campos();
  dados.DisableControls();
  // Frees the result and shows the first row even when a row fails to append.
  TnAoSair liberar([&] {
    DestruirSQL(resultado);
    dados.First();
    dados.EnableControls();
  });
  const TnField *envelope = resultado->FieldByName(QStringLiteral("CODIGOENVELOPE"));
  const TnField *documento = resultado->FieldByName(QStringLiteral("CODIGODOCEMP"));
  const TnField *data = resultado->FieldByName(QStringLiteral("DATALCTOPRO"));
  const TnField *tipo = resultado->FieldByName(QStringLiteral("CODIGOTIPODOC"));
  const TnField *status = resultado->FieldByName(QStringLiteral("STATUS"));
  const TnField *gerarEnvelope = resultado->FieldByName(QStringLiteral("GERARENVELOPE"));

  // One less than the next free envelope code in the box, so each ++contador yields a new number.
  // If the call returns 8, the first proposed envelope is 8.
  int contador = static_cast<int>(nDMSQLDataSet()->PegarProximoCodigo(
                     QStringLiteral("PROTOCOLODOCENVELOPE"), QStringLiteral("CODIGOENVELOPE"),
                     QStringLiteral("CODIGOCAIXA = ") + QString::number(FCaixa))) -
                 1;
  // The type of the previous row in the envelope branch, that type's proposed envelope, and the
  // single envelope shared by all other unfiled rows (0 until it is needed).
  int ultimoTipo = 0;
  int envelopeTipo = 0;
  int envelopeComum = 0;
  // The type as stored, read once per type the list holds (it comes ordered
  // by type); a type that is gone reads as one that gets no envelope.
  std::unique_ptr<TnSQLDataSet> lerTipo = Preparar(kSQLTipoDoc);
  // Filed rows keep their stored envelope. Unfiled rows whose type generates envelopes get one new
  // number per type, and the others share one number taken the first time it is needed. Example:
  // types 2 (no envelope), 3 and 5, with contador at 7: type 2 rows get 8, type 3 rows get 9, and
  // type 5 rows get 10.
  for (resultado->First(); !resultado->Eof(); resultado->Next()) {
    const int estado = status->AsInteger();
    int proposto = 0;
    if (estado == stArquivado) {
      proposto = envelope->AsInteger();
    } else if (gerarEnvelope->AsString().trimmed() == QLatin1String("1")) {
      const int tipoLinha = tipo->AsInteger();
      if (tipoLinha != ultimoTipo) {
        ultimoTipo = tipoLinha;
        lerTipo->Params(0).SetAsInteger(tipoLinha);
        lerTipo->Open();
        const bool existe = !lerTipo->Resultado().IsEmpty();
        if (existe &&
            lerTipo->FieldByName(QStringLiteral("GERARENVELOPE"))->AsString().trimmed() == QLatin1String("1")) {
          envelopeTipo = ++contador;
          // Only the first description for a number is kept; the list was cleared at the start of
          // this load.
          if (!FListaEnvelopes.contains(envelopeTipo))
            FListaEnvelopes.insert(envelopeTipo, lerTipo->FieldByName(QStringLiteral("DESCRTIPODOC"))->AsString());
        }
      }
      proposto = envelopeTipo;
    } else {
      if (envelopeComum == 0) envelopeComum = ++contador;
      proposto = envelopeComum;
    }
    dados.Append();
    c.CodigoEnvelope->SetAsInteger(proposto);
    c.CodigoDocEmp->SetAsInteger(documento->AsLargeInt());
    // Stored at midnight; a null date gives a default QDateTime.
    c.DataLctoDoc->SetAsDateTime(data->IsNull() ? QDateTime() : QDateTime(data->AsDate(), QTime(0, 0)));
    c.CodigoTipoDoc->SetAsInteger(tipo->AsInteger());
    c.Status->SetAsInteger(estado);
    dados.Post();
  }
}

// --- the screen

void TmVoxDPArquivarDocs::DepoisConfigurar(TnFrmVisual *form) {
  // Runs the base setup first, then builds this process's grid tab, handlers and buttons.
  TnDMPowerParamTab::DepoisConfigurar(form);
  // Every parameter stays on the panel: showing the box alone would hide
  // the filters and "Somente Arquivados" from the user.
  CriarTabGrid(QStringLiteral("Documentos por Caixa"));
  if (TnDBGridEh *grid = nDBGrid()) {
    grid->OnDrawColumnCell = [this](TnDBGridEh &sender, TnDesenhoCelula &celula) {
      nDBGridDrawColumnCell(sender, celula);
    };
    // The grid's earlier key handler still runs, but only for keys this handler did not consume.
    auto anterior = grid->OnKeyDown;
    grid->OnKeyDown = [this, anterior](TnDBGridEh &sender, int &key, TShiftState shift) {
      nDBGridKeyDown(sender, key, shift);
      if (key != 0 && anterior) anterior(sender, key, shift);
    };
    grid->OnDblClick = [this](QObject *sender) { nDBGridDblClick(sender); };
    grid->OnTitleClick = [this](TnDBGridEh &sender, TnColunaGrid &coluna) { nDBGridTitleClick(sender, coluna); };
    grid->OnEditButtonClick = [this](QObject *sender) { nDBGridEditButtonClick(sender); };
  }
  if (form) {
    struct TnBotao {
      const char *Caption;
      const char *Hint;
      int Imagem;
      const char *Atalho;
      bool Flag;
      void (TmVoxDPArquivarDocs::*Acao)(QObject *);
    };
    const TnBotao botoes[] = {
        {"Marcar", "Marcar Para Arquivamento", 39, "Ctrl+M", true, &TmVoxDPArquivarDocs::actMarcarExecute},
        {"MarcarTodos", "Marcar Todos Para Arquivamento", 196, "Ctrl+Ins", false,
         &TmVoxDPArquivarDocs::actMarcarTodasExecute},
        {"Desarquivar", "Marcar para Remover do Arquivo", 6, "Ctrl+R", true,
         &TmVoxDPArquivarDocs::actMarcarRemoverExecute},
        {"DesmarcarTodos", "Marcar Todos Para Remover do Arquivo", 168, "Ctrl+Delete", false,
         &TmVoxDPArquivarDocs::actMarcarRemoverTodasExecute},
    };
    // The member pointer is copied into the lambda, so each button calls its own action on this
    // object.
    for (const TnBotao &b : botoes) {
      const auto acao = b.Acao;
      form->CriarToolButton(
          QString::fromUtf8(b.Caption), QString::fromUtf8(b.Hint), b.Imagem,
          [this, acao](QObject *sender) { (this->*acao)(sender); }, QString::fromLatin1(b.Atalho), 0, -1, b.Flag);
    }
  }
  // Setting up the screen must not count as a user change.
  SetTemAlteracao(false);
}

// Font colour by state: blue for filed, green for to archive, red for to remove, and the default
// for anything else, null included.
void TmVoxDPArquivarDocs::nDBGridDrawColumnCell(TnDBGridEh &sender, TnDesenhoCelula &celula) {
  if (nClientDataSet().Active() && celula.Dados) {
    const TnField *status = celula.Dados->FindField(QStringLiteral("Status"));
    switch (status && !status->IsNull() ? status->AsInteger() : 0) {
      case stArquivado:
        celula.CorFonte = nCorAzul;
        break;
      case stArquivar:
        celula.CorFonte = nCorVerde;
        break;
      case stRemover:
        celula.CorFonte = nCorVermelho;
        break;
      default:
        celula.CorFonte = nCorPadrao;
        break;
    }
    // White keeps the text readable on a selected cell while the grid has focus.
    if (celula.Selecionada && celula.GridFocado) celula.CorFonte = nCorBranco;
  }
  sender.DefaultDrawColumnCell(celula);
}

// Enter goes to SetarFocoColunaGrid with the current column and is zeroed, so neither the grid nor
// the chained handler acts on it.
void TmVoxDPArquivarDocs::nDBGridKeyDown(TnDBGridEh &sender, int &key, TShiftState) {
  if (key != nTeclaEnter) return;
  SetarFocoColunaGrid(&sender, sender.SelectedIndex(), true);
  key = 0;
}

// Double-click toggles the mark like the Marcar button.
void TmVoxDPArquivarDocs::nDBGridDblClick(QObject *sender) { actMarcarExecute(sender); }

// Sorts by the clicked column; a column without a field is ignored.
void TmVoxDPArquivarDocs::nDBGridTitleClick(TnDBGridEh &, TnColunaGrid &coluna) {
  TnClientDataSet &dados = nClientDataSet();
  if (dados.Active() && !coluna.FieldName.isEmpty()) dados.SetIndexFieldNames(coluna.FieldName);
}

// The edit button opens the lookup for the type, document or envelope column, and the envelope
// lookup is limited to the current box.
void TmVoxDPArquivarDocs::nDBGridEditButtonClick(QObject *) {
  TnDBGridEh *grid = nDBGrid();
  if (!grid) return;
  TnCampos &c = Campos();
  const TnField *campo = grid->SelectedField();
  if (campo == c.CodigoTipoDoc)
    nEscolherNoLookup(c.CodigoTipoDoc, QStringLiteral("TmVoxDCProtocoloTipoDoc"), QStringLiteral("CODIGOTIPODOC"));
  else if (campo == c.CodigoDocEmp)
    nEscolherNoLookup(c.CodigoDocEmp, QStringLiteral("TmVoxDCProtocoloDocEmp"), QStringLiteral("CODIGODOCEMP"));
  else if (campo == c.CodigoEnvelope)
    nEscolherNoLookup(c.CodigoEnvelope, QStringLiteral("TmVoxDCProtocoloDocEnvelope"), QStringLiteral("CODIGOENVELOPE"),
                      QStringLiteral("CODIGOCAIXA = ") + QString::number(FCaixa));
}

// --- the rows

void TmVoxDPArquivarDocs::nClientDataSetAfterEdit(TnClientDataSet &dataSet) {
  // Filed rows are read-only except while a remove action has FEmManutencao set. Cancel runs
  // before the throw so the dataset does not stay in edit.
  if (!FEmManutencao && Campos().Status->AsInteger() == stArquivado) {
    dataSet.Cancel();
    throw Exception(QStringLiteral("Impossivel alterar documento arquivado!"));
  }
  SetTemAlteracao(true);
}

void TmVoxDPArquivarDocs::nClientDataSetAfterInsert(TnClientDataSet &) { SetTemAlteracao(true); }

void TmVoxDPArquivarDocs::nClientDataSetBeforeDelete(TnClientDataSet &) {
  // Unlike editing, deleting a filed row has no FEmManutencao bypass.
  if (Campos().Status->AsInteger() == stArquivado)
    throw Exception(QStringLiteral("Impossivel excluir documento arquivado"));
}

// Edit, set, post on the current row; Edit fires AfterEdit, so a filed row can only be changed
// with FEmManutencao on.
void TmVoxDPArquivarDocs::SetStatus(int status) {
  TnClientDataSet &dados = nClientDataSet();
  dados.Edit();
  Campos().Status->SetAsInteger(status);
  dados.Post();
}

void TmVoxDPArquivarDocs::actMarcarExecute(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active() || dados.IsEmpty()) return;
  const int status = Campos().Status->AsInteger();
  if (status == stArquivado) return;
  SetTemAlteracao(true);
  // Toggles between not filed and to archive; filed rows return above and rows marked to remove
  // are left unchanged.
  if (status == stNaoArquivado)
    SetStatus(stArquivar);
  else if (status == stArquivar)
    SetStatus(stNaoArquivado);
}

void TmVoxDPArquivarDocs::actMarcarRemoverExecute(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active() || dados.IsEmpty()) return;
  const int status = Campos().Status->AsInteger();
  // Only filed rows and rows marked to remove toggle. The flag is set before SetStatus because its
  // Edit on a filed row would otherwise raise, and the guard clears it even on error.
  if (status != stArquivado && status != stRemover) return;
  FEmManutencao = true;
  TnAoSair fim([&] { FEmManutencao = false; });
  SetTemAlteracao(true);
  SetStatus(status == stArquivado ? stRemover : stArquivado);
}

namespace {

// Gives the rows in `de` the state `para`, visiting them by what they are:
// in a list ordered by the state each changed row moves. The current row
// stays current.
void MarcarLinhas(TnClientDataSet &dados, TnField *status, const QSet<int> &de, int para) {
  if (!dados.Active() || dados.IsEmpty()) return;
  // The current row is restored afterwards if its bookmark is still valid.
  const TnBookmark atual = dados.GetBookmark();
  dados.DisableControls();
  TnAoSair fim([&] {
    if (dados.BookmarkValid(atual)) dados.GotoBookmark(atual);
    dados.EnableControls();
  });
  QList<TnBookmark> linhas;
  // Bookmarks are collected before any edit. With rows in states 2, 3, 2 and de = {2, 3}, all
  // three are taken first, so each gets para exactly once even if the index reorders after every
  // post.
  for (dados.First(); !dados.Eof(); dados.Next())
    if (de.contains(status->AsInteger())) linhas << dados.GetBookmark();
  for (const TnBookmark linha : linhas) {
    dados.GotoBookmark(linha);
    dados.Edit();
    status->SetAsInteger(para);
    dados.Post();
  }
}

}  // namespace

void TmVoxDPArquivarDocs::actMarcarTodasExecute(QObject *) {
  // Alternates on each press: the first sends every not-filed and to-archive row to archive, and
  // the next sends them all back to not filed.
  FOpcao = FOpcao == stNaoArquivado ? stArquivar : stNaoArquivado;
  MarcarLinhas(nClientDataSet(), Campos().Status, {stNaoArquivado, stArquivar}, FOpcao);
  SetTemAlteracao(true);
}

void TmVoxDPArquivarDocs::actMarcarRemoverTodasExecute(QObject *) {
  // Same alternation between filed and to remove. FEmManutencao covers MarcarLinhas' edits of
  // filed rows, and the exit guard sets the change flag even if one of those edits fails.
  FOpcaoRemove = FOpcaoRemove == stArquivado ? stRemover : stArquivado;
  FEmManutencao = true;
  TnAoSair fim([&] {
    FEmManutencao = false;
    SetTemAlteracao(true);
  });
  MarcarLinhas(nClientDataSet(), Campos().Status, {stArquivado, stRemover}, FOpcaoRemove);
}

// --- the save

void TmVoxDPArquivarDocs::Pular(qint64 documento, const QString &motivo) {
  // A warning in the message tree; the save goes on with the next row.
  MsgTree(TnTipoMensagem::Advertencia,
          QStringLiteral("Documento %1 não gravado: %2").arg(QString::number(documento), motivo));
}

// Runs before the transaction, so every dialog comes before anything is written. Only rows to
// archive are checked, each distinct envelope once. Envelopes already in the box need nothing,
// envelopes proposed from a type take its description, and any other envelope asks the user.
// Returns the descriptions that ChecarCadastrarEnvelope inserts.
QMap<int, QString> TmVoxDPArquivarDocs::PerguntarEnvelopes() {
  TnClientDataSet &dados = nClientDataSet();
  TnCampos &c = Campos();
  QMap<int, QString> descricoes;
  QSet<int> vistos;
  TnSQLDataSet &existe = *FSQL->ExisteEnvelope;
  for (dados.First(); !dados.Eof(); dados.Next()) {
    if (c.Status->AsInteger() != stArquivar) continue;
    const int envelope = c.CodigoEnvelope->IsNull() ? 0 : c.CodigoEnvelope->AsInteger();
    // An empty or zero envelope stops the whole save before the transaction starts.
    if (envelope <= 0)
      throw Exception(QStringLiteral("O documento %1 está sem envelope: informe um envelope maior que zero.")
                          .arg(c.CodigoDocEmp->AsLargeInt()));
    if (vistos.contains(envelope)) continue;
    vistos.insert(envelope);
    existe.Params(0).SetAsInteger(FCaixa);
    existe.Params(1).SetAsInteger(envelope);
    existe.Open();
    if (existe.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0) continue;
    if (FListaEnvelopes.contains(envelope)) {
      descricoes.insert(envelope, DescricaoEnvelope(FListaEnvelopes.value(envelope)));
      continue;
    }
    nMessageDlg(QStringLiteral("Envelope %1 não cadastrado para caixa %2!").arg(envelope).arg(FCaixa),
                TMsgDlgType::mtError, nBotaoOK());
    const QString digitada = nInputBox(QStringLiteral("Descrição do Envelope"),
                                       QStringLiteral("Informe uma descrição para o novo envelope"), QString());
    // Refused as typed, before anything is written.
    TnDialetoSQL::ChecarTexto(digitada, QStringLiteral("Descrição do Envelope %1").arg(envelope));
    descricoes.insert(envelope, DescricaoEnvelope(digitada));
  }
  // A type's description stored by another program is held to the same
  // rule: better refused here than halfway through the save.
  for (auto it = descricoes.cbegin(); it != descricoes.cend(); ++it)
    TnDialetoSQL::ChecarTexto(it.value(), QStringLiteral("Descrição do Envelope %1").arg(it.key()));
  return descricoes;
}

// Must run before PerguntarEnvelopes, which already uses FSQL's ExisteEnvelope.
void TmVoxDPArquivarDocs::PrepararSQL() { FSQL = std::make_unique<TnSQL>(); }

void TmVoxDPArquivarDocs::ChecarCadastrarEnvelope(int envelope, const QMap<int, QString> &descricoes) {
  // FEnvelope is the last envelope confirmed in this save, so consecutive rows in the same
  // envelope skip the query; actGravarExecute resets it to 0 first.
  if (envelope == FEnvelope) return;
  TnSQLDataSet &existe = *FSQL->ExisteEnvelope;
  existe.Params(0).SetAsInteger(FCaixa);
  existe.Params(1).SetAsInteger(envelope);
  existe.Open();
  if (existe.FieldByName(QStringLiteral("QTD"))->AsInteger() == 0) {
    TnSQLDataSet &inserir = *FSQL->InsertEnvelope;
    inserir.Params(0).SetAsInteger(FCaixa);
    inserir.Params(1).SetAsInteger(envelope);
    inserir.Params(2).SetAsString(descricoes.value(envelope));
    try {
      inserir.ExecSQL();
    } catch (const EDatabaseError &e) {
      // The refusal in the user's words, then the statement alone on the
      // detail line; the server's own text stays in the error's detail.
      const QString mensagem = e.message().section(u'\n', 0, 0).trimmed();
      throw EDatabaseError(mensagem + QStringLiteral("\r\n") + kSQLInsertEnvelope.trimmed(), e.statement(), e.tipo(),
                           e.detalhe());
    }
  }
  FEnvelope = envelope;
}

void TmVoxDPArquivarDocs::MarcarArquivado(qint64 documento, bool arquivado) {
  TnSQLDataSet &marcar = *FSQL->UpdateDoc;
  // Stored as '1' or '0', the same text the load query tests.
  marcar.Params(0).SetAsString(arquivado ? QStringLiteral("1") : QStringLiteral("0"));
  marcar.Params(1).SetAsInteger(documento);
  marcar.ExecSQL();
}

// Re-reads the document inside the transaction and skips it if it is gone, flagged, or linked in
// any box. Otherwise it ensures the envelope, inserts the link, sets the flag and appends a
// movement whose sequence is the last one plus one: 4 gives 5, and none gives 1 through the
// coalesce.
void TmVoxDPArquivarDocs::GravarNovo(qint64 documento, int envelope, const QMap<int, QString> &descricoes) {
  TnSQLDataSet &doc = *FSQL->Documento;
  doc.Params(0).SetAsInteger(documento);
  doc.Open();
  if (doc.Resultado().IsEmpty()) return Pular(documento, QStringLiteral("o documento não está cadastrado."));
  if (doc.FieldByName(QStringLiteral("ARQUIVADO"))->AsString().trimmed() != QLatin1String("0") ||
      doc.FieldByName(QStringLiteral("QTDARQUIVO"))->AsInteger() > 0)
    return Pular(documento, QStringLiteral("o documento já está arquivado."));
  const TnField *data = doc.FieldByName(QStringLiteral("DATALCTOPRO"));
  // A document without a date takes the connection's date for its movement.
  const QDate lancamento = data->IsNull() ? nDMConexao()->Date() : data->AsDate();
  const int seq = doc.FieldByName(QStringLiteral("ULTIMASEQ"))->AsInteger() + 1;

  ChecarCadastrarEnvelope(envelope, descricoes);
  TnSQLDataSet &inserir = *FSQL->Insert;
  inserir.Params(0).SetAsInteger(FCaixa);
  inserir.Params(1).SetAsInteger(envelope);
  inserir.Params(2).SetAsInteger(documento);
  inserir.ExecSQL();

  MarcarArquivado(documento, true);

  const QDateTime agora = nDMConexao()->Now();
  TnSQLDataSet &mov = *FSQL->InsertMov;
  mov.Params(0).SetAsInteger(documento);
  mov.Params(1).SetAsInteger(seq);
  // Written as "Arquivado em <date time>  -  Caixa N", the shape RemoverArquivo looks for.
  mov.Params(2).SetAsString(kObservacao + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                            QStringLiteral("  -  Caixa ") + QString::number(FCaixa));
  mov.Params(3).SetAsString(QStringLiteral("1"));
  mov.Params(4).SetAsDate(lancamento);
  mov.Params(5).SetAsDateTime(nDateTimeToSQLTimeStamp(agora));
  mov.Params(6).SetAsInteger(nDMConexao()->CodigoUsuario());
  mov.Params(7).SetAsInteger(2);
  mov.ExecSQL();
}

// The stored envelope is used: the grid's number only when it is one of them, otherwise the
// lowest. Example: a document in envelopes 3 and 8 loses 8 when the grid shows 8, and loses 3 when
// the grid shows 5.
void TmVoxDPArquivarDocs::RemoverArquivo(qint64 documento, int envelopeGrid) {
  // The envelope as stored: the grid's may have been changed since.
  TnSQLDataSet &envelopes = *FSQL->EnvelopesDoc;
  envelopes.Params(0).SetAsInteger(FCaixa);
  envelopes.Params(1).SetAsInteger(documento);
  envelopes.Open();
  if (envelopes.Resultado().IsEmpty())
    return Pular(documento, QStringLiteral("o documento não está arquivado nesta caixa."));
  int envelope = envelopes.FieldByName(QStringLiteral("CODIGOENVELOPE"))->AsInteger();
  for (envelopes.First(); !envelopes.Eof(); envelopes.Next())
    if (envelopes.FieldByName(QStringLiteral("CODIGOENVELOPE"))->AsInteger() == envelopeGrid) envelope = envelopeGrid;

  // Only the line the archiving wrote for this box goes; any other
  // movement is the document's history.
  TnSQLDataSet &ultimo = *FSQL->UltimoMov;
  ultimo.Params(0).SetAsInteger(documento);
  ultimo.Open();
  if (!ultimo.Resultado().IsEmpty()) {
    const QString observacao = ultimo.FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
    if (observacao.startsWith(kObservacao) &&
        observacao.endsWith(QStringLiteral("  -  Caixa ") + QString::number(FCaixa))) {
      TnSQLDataSet &apagarMov = *FSQL->DeleteMov;
      apagarMov.Params(0).SetAsInteger(documento);
      apagarMov.Params(1).SetAsInteger(ultimo.FieldByName(QStringLiteral("SEQDOCEMP"))->AsInteger());
      apagarMov.ExecSQL();
    }
  }

  // Removes only the chosen envelope's link; links in other envelopes or boxes stay.
  TnSQLDataSet &apagar = *FSQL->Delete;
  apagar.Params(0).SetAsInteger(FCaixa);
  apagar.Params(1).SetAsInteger(envelope);
  apagar.Params(2).SetAsInteger(documento);
  apagar.ExecSQL();

  // Still in another envelope, it stays filed.
  TnSQLDataSet &doc = *FSQL->Documento;
  doc.Params(0).SetAsInteger(documento);
  doc.Open();
  // QTDARQUIVO counts links in every box, so the flag is cleared only when none remain.
  if (!doc.Resultado().IsEmpty() && doc.FieldByName(QStringLiteral("QTDARQUIVO"))->AsInteger() > 0) return;
  MarcarArquivado(documento, false);
}

void TmVoxDPArquivarDocs::actGravarExecute(QObject *sender) {
  TnDMPowerParamTab::actGravarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active()) return;
  // A pending edit is posted only if changed, so the loop below reads the values the user sees.
  if (dados.State() == TnDataSetState::Edit || dados.State() == TnDataSetState::Insert) {
    if (dados.Modified())
      dados.Post();
    else
      dados.Cancel();
  }
  LimparMsgTreeLista();
  struct TnLinha {
    qint64 Documento;
    int Envelope;
    int Status;
  };
  // The marked rows are copied out first, because the grid is reloaded after the save and its
  // Status field cannot be read once writing starts.
  std::vector<TnLinha> linhas;
  PrepararSQL();
  QMap<int, QString> descricoes;
  {
    const TnBookmark atual = dados.IsEmpty() ? TnBookmark() : dados.GetBookmark();
    dados.DisableControls();
    TnAoSair habilitar([&] {
      if (!dados.IsEmpty() && dados.BookmarkValid(atual)) dados.GotoBookmark(atual);
      dados.EnableControls();
    });
    TnCampos &c = Campos();
    for (dados.First(); !dados.Eof(); dados.Next()) {
      const int status = c.Status->IsNull() ? 0 : c.Status->AsInteger();
      // Only rows marked to archive or to remove with a document are saved; a null envelope
      // becomes 0.
      if ((status == stArquivar || status == stRemover) && !c.CodigoDocEmp->IsNull())
        linhas.push_back(
            {c.CodigoDocEmp->AsLargeInt(), c.CodigoEnvelope->IsNull() ? 0 : c.CodigoEnvelope->AsInteger(), status});
    }
    // If the box has vanished, every marked row is reported and nothing is written.
    if (!CaixaExiste()) {
      for (const TnLinha &linha : linhas)
        Pular(linha.Documento, QStringLiteral("a caixa %1 não está cadastrada.").arg(FCaixa));
      linhas.clear();
    } else {
      // Both the dialogs and the zero-envelope check happen here, with the cursor restored by the
      // guard above.
      descricoes = PerguntarEnvelopes();
    }
  }

  // Cleared so the first row always checks the envelope table.
  FEnvelope = 0;
  CriarProgresso()->MostrarCircular(QStringLiteral("Salvando dados..."));
  try {
    TnTransacao transacao;
    // Rows are written in grid order; a skipped row only adds a warning, while any exception
    // leaves the loop and stops the save.
    for (const TnLinha &linha : linhas) {
      if (linha.Status == stArquivar)
        GravarNovo(linha.Documento, linha.Envelope, descricoes);
      else
        RemoverArquivo(linha.Documento, linha.Envelope);
    }
    transacao.Commit();
  } catch (...) {
    FSQL.reset();
    LiberarProgresso();
    // Nothing was written: the list keeps the user's marks for another try,
    // and the error goes on as it came.
    throw;
  }
  FSQL.reset();
  LiberarProgresso();
  // A successful save reloads from the database, clearing every mark and proposing fresh
  // envelopes.
  Executar();
}

// Drops the pending edit and the dataset's updates, then reloads from the database, so all marks
// are lost.
void TmVoxDPArquivarDocs::actCancelarExecute(QObject *sender) {
  TnDMPowerParamTab::actCancelarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  if (dados.Active()) {
    if (dados.State() != TnDataSetState::Browse) dados.Cancel();
    dados.CancelUpdates();
  }
  Executar();
}

namespace nUnidades {
// Registers the class under its name, with TnDMPowerParamTab as its base; the two functions below
// forward the unit's start and end to this record.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{
      nInfoClasse<TmVoxDPArquivarDocs>(QStringLiteral("TmVoxDPArquivarDocs"), QStringLiteral("TnDMPowerParamTab"))};
});
void mVoxDPArquivarDocs_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPArquivarDocs_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
