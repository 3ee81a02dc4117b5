/*
 * Lists the documents that a pending-documents consultation proposes for a competence, company and
 * establishment, lets the user mark them received or add rows, and stores the marked ones.
 * Executar empties the in-memory list, and CarregarPendentes fills it from a temporary
 * TmVoxDPConsultaDocPendente; while it does, FEmManutencao keeps AfterInsert from numbering the
 * copied rows, and FUltimoDoc then holds the code after which hand-added rows are numbered. Each
 * toggle sets RECEBIDO and ALTERUSER to the same value, and ALTERUSER colours the row.
 * actGravarExecute checks every marked row, asks for a responsible user, and in one transaction
 * inserts a document and a movement for each; the rows leave the list only after the commit.
 */
#include "mVoxDPDocumentosPendentes_U.h"

#include <QHash>
#include <QScopeGuard>
#include <optional>

#include "mVoxDPConsultaDocPendente_U.h"
#include "mVoxDocumentosEsperados_U.h"
#include "nActionForm_U.h"
#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nColunaGrid_U.h"
#include "nCores_U.h"
#include "nCursorEspera_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDefinicao_U.h"
#include "nDesenhoCelula_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nException_U.h"
#include "nFraControle_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmVisual_U.h"
#include "nFuncoesProcesso_U.h"
#include "nRegistro_U.h"
#include "nSQLDataSet_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// The competence parameter: ValidarDado reads it, and CarregarPendentes passes it on to the
// consultation.
const QString kCompet = QStringLiteral("pCompet");
const QString kCodigoEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kCodigoEstab = QStringLiteral("CODIGOESTAB");
const QString kCodigoDocumento = QStringLiteral("CODIGODOCUMENTO");
const QString kDataLcto = QStringLiteral("DATALCTO");
const QString kCodigoTipoDoc = QStringLiteral("CODIGOTIPODOC");
const QString kDescrDocEmp = QStringLiteral("DESCRDOCEMP");
// The mark the user sets: 1 means received; 0 or null means not.
const QString kRecebido = QStringLiteral("RECEBIDO");
// A hidden twin of the mark. It is 0 on load, takes the mark's value on each toggle, and decides
// the green font in nDBGridDrawColumnCell.
const QString kAlterUser = QStringLiteral("ALTERUSER");

// The width of PROTOCOLODOCEMP.DESCRDOCEMP: the grid's column is wider.
constexpr int kTamanhoDescricao = 50;
// The document codes the company documents take.
constexpr qint64 kMaiorCodigo = Q_INT64_C(9999999999);

// A document of the same company, establishment, type and date, stored
// already: the lowest code, null when there is none.
const QString kSQLDocumentoGravado = QStringLiteral(
    "select min(CODIGODOCEMP) from PROTOCOLODOCEMP where CODIGOEMPRESA = :pCODIGOEMPRESA and CODIGOESTAB = "
    ":pCODIGOESTAB and CODIGOTIPODOC = :pCODIGOTIPODOC and DATALCTOPRO = :pDATALCTOPRO");

// Seven placeholders. Instrucao types them by position, so the column list, the placeholders and
// the type list in actGravarExecute must stay in the same order; ARQUIVADO is bound once to "0"
// for every row.
const QString kSQLInserirDoc = QStringLiteral(
    "insert into PROTOCOLODOCEMP ( CODIGODOCEMP ,CODIGOTIPODOC ,CODIGOEMPRESA ,CODIGOESTAB ,DATALCTOPRO ,DESCRDOCEMP "
    ",ARQUIVADO) values (:pCODIGODOCEMP ,:pCODIGOTIPODOC ,:pCODIGOEMPRESA ,:pCODIGOESTAB ,:pDATALCTOPRO "
    ",:pDESCRDOCEMP ,:pARQUIVADO) ");
// Nine placeholders, typed by position the same way. SEQDOCEMP, TIPOLOCAL, DATAHORA, the two users
// and ORIGEMDADO are bound once per save; the code, date and observation are bound per row.
const QString kSQLInserirMovimento = QStringLiteral(
    "insert into PROTOCOLODOCMOVIMENTO ( CODIGODOCEMP ,SEQDOCEMP ,TIPOLOCAL ,DATALCTOPRO ,OBSERVACAO ,DATAHORA "
    ",CODIGOUSUARIO ,CODIGOUSUARIORESP,ORIGEMDADO) values (:pCODIGODOCEMP ,:pSEQDOCEMP ,:pTIPOLOCAL ,:pDATALCTOPRO "
    ",:pOBSERVACAO ,:pDATAHORA ,:pCODIGOUSUARIO ,:pCODIGOUSUARIORESP ,:pORIGEMDADO) ");

// A null mark counts as not received.
bool Marcado(const TnClientDataSet &dados) {
  const TnField *campo = dados.FieldByName(kRecebido);
  return !campo->IsNull() && campo->AsInteger() == 1;
}

// The fields of a document row, found once by name.
struct TnCamposDocumento {
  // Used on both the consultation's dataset and this list, so both must have these six field
  // names; each name is looked up once rather than on every row.
  explicit TnCamposDocumento(const TnClientDataSet &dados)
      : Empresa(dados.FieldByName(kCodigoEmpresa)),
        Estab(dados.FieldByName(kCodigoEstab)),
        Tipo(dados.FieldByName(kCodigoTipoDoc)),
        Codigo(dados.FieldByName(kCodigoDocumento)),
        Data(dados.FieldByName(kDataLcto)),
        Descricao(dados.FieldByName(kDescrDocEmp)) {}
  TnField *Empresa, *Estab, *Tipo, *Codigo, *Data, *Descricao;
};

// What a marked row writes, read once before the transaction.
struct TnRecebido {
  qint64 Codigo;
  int Tipo, Empresa, Estab;
  QDate Data;
  QVariant Descricao;
  // The bookmark lets a refused save, and the removal after the commit, reach this row again.
  TnBookmark Linha;
};

// One document: the same company, establishment, type and date.
struct TnChaveDocumento {
  int Empresa, Estab, Tipo;
  QDate Data;
  // Equality compares all four members.
  bool operator==(const TnChaveDocumento &) const = default;
};
// Combines the same four members that operator== compares, so equal keys hash alike.
size_t qHash(const TnChaveDocumento &chave, size_t semente = 0) {
  return qHashMulti(semente, chave.Empresa, chave.Estab, chave.Tipo, chave.Data);
}

// "12 (empresa 2, filial 1, tipo 3, data 01/03/2026)".
QString Identificacao(const TnRecebido &r) {
  return QStringLiteral("%1 (empresa %2, filial %3, tipo %4, data %5)")
      .arg(r.Codigo)
      .arg(r.Empresa)
      .arg(r.Estab)
      .arg(r.Tipo)
      .arg(r.Data.toString(QStringLiteral("dd/MM/yyyy")));
}

// A prepared statement on the session's connection. The i-th type goes to the i-th parameter, so
// the order and length of the list follow the placeholders in the text.
std::unique_ptr<TnSQLDataSet> Instrucao(const QString &texto, std::initializer_list<TnFieldType> tipos) {
  auto sql = std::make_unique<TnSQLDataSet>();
  sql->SetSQLConnection(nDMConexao());
  sql->SetCommandText(texto);
  sql->SetPrepared(true);
  int i = 0;
  for (TnFieldType tipo : tipos) sql->Params(i++).SetDataType(tipo);
  return sql;
}

}  // namespace

TmVoxDPDocumentosPendentes::TmVoxDPDocumentosPendentes() {
  TnpqPowerParam &params = npqPowerParam();
  // The parameter set is built by TmVoxDocumentosEsperados::AdicionarParametros; it must include
  // pCodigoEmpresa, pCodigoEstab and pCompet, which ValidarDado reads.
  params.SetCaption(QStringLiteral("Documentos Pendentes"));
  TmVoxDocumentosEsperados::AdicionarParametros(params);
}

TmVoxDPDocumentosPendentes::~TmVoxDPDocumentosPendentes() = default;

QList<TnMenuDecl> TmVoxDPDocumentosPendentes::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("02 Movimentos\\20 Documentos");
  menu.Caption = QStringLiteral("Documentos Pendentes");
  menu.Index = 1;
  menu.Modulo = QStringLiteral("mVox");
  return {menu};
}

void TmVoxDPDocumentosPendentes::DataModuleCreate() {
  TnDMPowerParamTab::DataModuleCreate();
  // The framework's ordering is off, because nDBGridTitleClick orders instead. The grid is
  // editable, deletes ask no confirmation, and the save and cancel actions are on.
  SetDBGridOrdenar(false);
  SetDBGridReadOnly(false);
  SetDBGridConfirmaExclusao(false);
  SetAutoSizeScrollParam(false);
  SetActionGravar(true);
  SetActionCancelar(true);
  SetPesquisa(true);

  TnClientDataSet &dados = nClientDataSet();
  // No change log is kept; cancelling reloads the list instead (actCancelarExecute).
  dados.SetnLogChanges(false);
  dados.AddFieldDef(kCodigoEmpresa, TnFieldType::SmallInt);
  dados.AddFieldDef(kCodigoEstab, TnFieldType::SmallInt);
  dados.AddFieldDef(kCodigoDocumento, TnFieldType::LargeInt);
  dados.AddFieldDef(kDataLcto, TnFieldType::Date);
  dados.AddFieldDef(kCodigoTipoDoc, TnFieldType::SmallInt);
  // The list holds up to 100 characters, but a save refuses more than kTamanhoDescricao
  // (ChecarMarcado).
  dados.AddFieldDef(kDescrDocEmp, TnFieldType::String, 100);
  dados.AddFieldDef(kRecebido, TnFieldType::SmallInt);
  dados.AddFieldDef(kAlterUser, TnFieldType::SmallInt);
  dados.CreateDataSet();
  // The fields exist only now: the dictionary is applied here, and again
  // whenever the dataset opens anew.
  nClientDataSetBeforeOpen(dados);
  dados.BeforeOpen = [this](TnClientDataSet &d) { nClientDataSetBeforeOpen(d); };
  // Any edit or insert flags unsaved changes.
  dados.AfterEdit = [this](TnClientDataSet &d) { nClientDataSetAfterEdit(d); };
  dados.AfterInsert = [this](TnClientDataSet &d) { nClientDataSetAfterInsert(d); };
}

void TmVoxDPDocumentosPendentes::nClientDataSetBeforeOpen(TnClientDataSet &dataSet) {
  // Before CreateDataSet there are no fields to configure.
  if (dataSet.FieldCount() == 0) return;
  ConfigurarCampos(dataSet);
}

void TmVoxDPDocumentosPendentes::ConfigurarCampos(TnClientDataSet &dados) {
  // The dictionary settings come first, then the lookup fields, then the labels and maximum sizes
  // set below.
  Dicionario(dados);
  AddFieldLookup(dados);
  const std::tuple<const QString &, const char *, int> campos[] = {
      {kCodigoEmpresa, "Empresa", 4},     {kCodigoEstab, "Filial", 4},   {kCodigoDocumento, "Documento", 0},
      {kDataLcto, "Data Lcto", 0},        {kCodigoTipoDoc, "Tipo Documento", 4}, {kDescrDocEmp, "Descrição", 0},
      {kRecebido, "Recebido", 4}};
  for (const auto &[nome, rotulo, tamanho] : campos) {
    TnField *campo = dados.FieldByName(nome);
    campo->SetDisplayLabel(QString::fromUtf8(rotulo));
    // Example: CODIGOEMPRESA gets a maximum size of 4; a size of 0 leaves the field's definition
    // as it was.
    if (tamanho > 0) campo->Definicao().SetTamanhoMaximo(tamanho);
  }
  dados.FieldByName(kDescrDocEmp)->SetDisplayWidth(kTamanhoDescricao);
  // Hidden, because it only colours rows.
  dados.FieldByName(kAlterUser)->SetVisible(false);
  // The mark shows and takes "Não"/"Sim" while the field keeps 0/1.
  TnDefinicao &recebido = dados.FieldByName(kRecebido)->Definicao();
  recebido.SetNomesValores({QStringLiteral("Não=0"), QStringLiteral("Sim=1")});
  recebido.SetTipoControle(TnTipoControle::ComboBox);
  recebido.LigarTextos();
}

// --- parameters and the run

void TmVoxDPDocumentosPendentes::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  // Trimmed, so that Executar's single-company test and the consultation both get the code without
  // spaces.
  FCodigoEmpresa = Param(QStringLiteral("pCodigoEmpresa")).trimmed();
  FCodigoEstab = Param(QStringLiteral("pCodigoEstab")).trimmed();
  FCompet = TmVoxDocumentosEsperados::LerCompetencia(*npqPowerParam().Param(kCompet));
}

void TmVoxDPDocumentosPendentes::Executar() {
  TnDMPowerParamTab::Executar();
  TnClientDataSet &dados = nClientDataSet();
  // A row still being edited is cancelled before the list is emptied.
  if (dados.State() != TnDataSetState::Browse) dados.Cancel();
  if (dados.Active() && !dados.IsEmpty()) dados.EmptyDataSet();
  // Company and establishment are shown unless one company was chosen.
  bool numero = false;
  // toInt succeeds only for a single number. "3" hides the company and establishment columns; any
  // other text, an empty one included, shows them.
  FCodigoEmpresa.toInt(&numero);
  const bool mostrar = !numero;
  // Both the field and the grid column are switched, because the grid may already have its
  // columns.
  for (const QString &nome : {kCodigoEmpresa, kCodigoEstab}) {
    dados.FieldByName(nome)->SetVisible(mostrar);
    if (TnDBGridEh *grid = nDBGrid())
      if (TnColunaGrid *coluna = grid->Coluna(nome)) coluna->Visible = mostrar;
  }
  // Runs however the load ends. The copy's own inserts set the change flag, which is cleared here,
  // and FEmManutencao is lowered so that later inserts are numbered.
  TnAoSair fim([&] {
    FEmManutencao = false;
    dados.First();
    SetTemAlteracao(false);
  });
  CarregarPendentes();
}

void TmVoxDPDocumentosPendentes::CarregarPendentes() {
  auto *consulta = dynamic_cast<TmVoxDPConsultaDocPendente *>(
      CriarDM(QStringLiteral("TmVoxDPConsultaDocPendente"), nullptr, QStringLiteral("Individual")));
  // Without that class there is nothing to list, so the run stops.
  if (!consulta) throw Exception(QStringLiteral("A consulta de documentos pendentes não está disponível."));
  // The module is freed only if the registry still holds it alive, so one that is no longer alive
  // is not freed again.
  const auto liberar = qScopeGuard([consulta] {
    if (TnRegistro::Instancia().Viva(consulta)) nLiberarDM(consulta);
  });
  TnFraProgresso *progresso = CriarProgresso();
  TnAoSair liberarProgresso([this] { LiberarProgresso(); });
  progresso->MostrarSimples(1, 2, QStringLiteral("Verificando documentos pendentes..."));

  // The consultation's own panel is filled from this one; pTipoPeriodo is set to "0" on every run.
  TnpqPowerParam &params = consulta->npqPowerParam();
  params.Param(kCompet)->SetAsDate(FCompet);
  params.Param(QStringLiteral("pTipoPeriodo"))->SetAsString(QStringLiteral("0"));
  params.Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(FCodigoEmpresa);
  params.Param(QStringLiteral("pCodigoEstab"))->SetAsString(FCodigoEstab);
  consulta->Executar();

  // The consultation lists its rows in the order of the codes it proposes.
  TnClientDataSet &origem = consulta->nClientDataSet();
  // The progress counts one step per row copied.
  progresso->MostrarSimples(origem.RecordCount(), QStringLiteral("Carregando documentos pendentes..."));
  TnClientDataSet &dados = nClientDataSet();
  TnDBGridEh *grid = nDBGrid();
  // The controls and the grid's display are off during the copy; the guard restores them even if
  // the copy raises.
  dados.DisableControls();
  if (grid) grid->SetExibirDados(false);
  TnAoSair habilitar([&] {
    if (grid) grid->SetExibirDados(true);
    dados.EnableControls();
  });
  // The rows appended now are copies and keep their codes; nClientDataSetAfterInsert skips
  // numbering while this is set.
  FEmManutencao = true;
  const TnCamposDocumento de(origem);
  const TnCamposDocumento para(dados);
  TnField *dAlterUser = dados.FieldByName(kAlterUser);
  TnField *dRecebido = dados.FieldByName(kRecebido);
  for (origem.First(); !origem.Eof(); origem.Next()) {
    dados.Append();
    para.Empresa->SetAsInteger(de.Empresa->AsInteger());
    para.Estab->SetAsInteger(de.Estab->AsInteger());
    para.Tipo->SetAsInteger(de.Tipo->AsInteger());
    para.Codigo->SetAsInteger(de.Codigo->AsLargeInt());
    para.Data->SetAsDate(de.Data->AsDate());
    para.Descricao->SetAsString(de.Descricao->AsString());
    // Each copied row starts unmarked and uncoloured.
    dAlterUser->SetAsInteger(0);
    dRecebido->SetAsInteger(0);
    dados.Post();
    progresso->IncProgressoTotal();
  }
  // A row added by hand takes the code after the highest proposed one; with
  // none proposed, the next free document code.
  if (origem.IsEmpty()) {
    // One less than the next free code, so the first hand row takes that code: with 41 free,
    // FUltimoDoc is 40 and the row gets 41.
    FUltimoDoc = nDMSQLDataSet()->PegarProximoCodigo(QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP"),
                                                     QString(), 0, 1) -
                 1;
  } else {
    // Relies on the consultation's order by code: with proposed codes 118, 119 and 120, the first
    // hand row gets 121.
    origem.Last();
    FUltimoDoc = de.Codigo->AsLargeInt();
  }
}

// --- the form

void TmVoxDPDocumentosPendentes::DepoisConfigurar(TnFrmVisual *form) {
  TnDMPowerParamTab::DepoisConfigurar(form);
  CriarTabGrid(QStringLiteral("Documentos Pendentes"));
  if (TnDBGridEh *grid = nDBGrid()) {
    // DescrTipoDoc is none of the fields defined in DataModuleCreate; the column is made read-only
    // below.
    grid->CriarColunas(QStringLiteral(
        "CODIGOEMPRESA;CODIGOESTAB;CODIGODOCUMENTO;DATALCTO;CODIGOTIPODOC;DescrTipoDoc;DESCRDOCEMP;RECEBIDO"));
    // Narrow enough that the description and the mark stay in sight.
    if (TnColunaGrid *nome = grid->Coluna(QStringLiteral("DescrTipoDoc"))) {
      nome->ReadOnly = true;
      nome->Width = 25;
    }
    if (TnColunaGrid *descricao = grid->Coluna(kDescrDocEmp)) descricao->Width = 30;
    if (TnColunaGrid *tipo = grid->Coluna(kCodigoTipoDoc)) tipo->BotaoEdicao = true;
    // The previous key handler is kept, and nDBGridKeyDown passes on to it every key it does not
    // consume.
    FKeyDownAnterior = grid->OnKeyDown;
    grid->OnKeyDown = [this](TnDBGridEh &sender, int &key, TShiftState shift) { nDBGridKeyDown(sender, key, shift); };
    grid->OnDblClick = [this](QObject *sender) { nDBGridDblClick(sender); };
    grid->OnTitleClick = [this](TnDBGridEh &sender, TnColunaGrid &coluna) { nDBGridTitleClick(sender, coluna); };
    grid->OnEditButtonClick = [this](QObject *sender) { nDBGridEditButtonClick(sender); };
    grid->OnDrawColumnCell = [this](TnDBGridEh &sender, TnDesenhoCelula &celula) {
      nDBGridDrawColumnCell(sender, celula);
    };
    // The same toggle is reached by Ctrl+M from this item and from the tool button below; Ctrl+Ins
    // toggles every row.
    FMarcarUm = grid->CriarItemPopup(QStringLiteral("Marcar Recebido"), 39, QStringLiteral("Ctrl+M"),
                                     [this](QObject *sender) { actMarcarExecute(sender); });
    FMarcarUm->SetHint(QStringLiteral("Marcar o registro selecionado como recebido"));
    FMarcarTodos = grid->CriarItemPopup(QStringLiteral("Marcar Todos Recebido"), 196, QStringLiteral("Ctrl+Ins"),
                                        [this](QObject *sender) { actMarcarTodasExecute(sender); });
    FMarcarTodos->SetHint(QStringLiteral("Marcar todos os registros como recebidos"));
  }
  // The tool buttons need a form; the grid's handlers and pop-up items above do not.
  if (form) {
    form->CriarToolButton(
        QStringLiteral("Marcar"), QStringLiteral("Marcar Recebido para Sim ou Não"), 39,
        [this](QObject *sender) { actMarcarExecute(sender); }, QStringLiteral("Ctrl+M"), 0, -1, true, true, true);
    form->CriarToolButton(
        QStringLiteral("MarcarTodos"), QStringLiteral("Marcar todos Recebido para Sim ou Não"), 196,
        [this](QObject *sender) { actMarcarTodasExecute(sender); }, QStringLiteral("Ctrl+Ins"), 0, -1, false, true,
        true);
  }
  // Setting up the form counts as no change.
  SetTemAlteracao(false);
}

// --- rows and marks

void TmVoxDPDocumentosPendentes::nClientDataSetAfterEdit(TnClientDataSet &) { SetTemAlteracao(true); }

void TmVoxDPDocumentosPendentes::nClientDataSetAfterInsert(TnClientDataSet &dataSet) {
  SetTemAlteracao(true);
  // The change flag is set even during the load, and Executar's guard clears it. Copied rows keep
  // their codes, so numbering stops here for them.
  if (FEmManutencao) return;
  // Hand rows take consecutive codes from FUltimoDoc: after 120 come 121, then 122, even if an
  // earlier hand row is deleted.
  dataSet.FieldByName(kCodigoDocumento)->SetAsInteger(++FUltimoDoc);
  // Focus goes to the column at one less than the date column's index, for the user to fill in the
  // new row.
  if (TnDBGridEh *grid = nDBGrid()) SetarFocoColunaGrid(grid, grid->IndiceColuna(kDataLcto) - 1, false);
}

void TmVoxDPDocumentosPendentes::AlternarMarca() {
  TnClientDataSet &dados = nClientDataSet();
  dados.Edit();
  // A null mark becomes 1. ALTERUSER takes the same value, so a row that is unmarked again loses
  // its colour.
  const int valor = Marcado(dados) ? 0 : 1;
  dados.FieldByName(kRecebido)->SetAsInteger(valor);
  dados.FieldByName(kAlterUser)->SetAsInteger(valor);
  dados.Post();
}

void TmVoxDPDocumentosPendentes::actMarcarExecute(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  // There is nothing to toggle on an inactive or empty list.
  if (!dados.Active() || dados.IsEmpty()) return;
  AlternarMarca();
}

void TmVoxDPDocumentosPendentes::nDBGridDblClick(QObject *sender) {
  TnDBGridEh *grid = nDBGrid();
  // Only a double click from this list's own grid toggles the mark.
  if (!grid || sender != grid) return;
  SetTemAlteracao(true);
  actMarcarExecute(sender);
}

void TmVoxDPDocumentosPendentes::actMarcarTodasExecute(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active() || dados.IsEmpty()) return;
  SetTemAlteracao(true);
  TnFraProgresso *progresso = CriarProgresso();
  // Every row toggles, so marked rows become unmarked; running this twice returns each row to its
  // earlier state.
  progresso->MostrarSimples(dados.RecordCount(), QStringLiteral("Atualizando Documentos Pendentes..."));
  TnCursorEspera cursor;
  dados.DisableControls();
  // The controls and the progress frame are restored however the walk ends.
  TnAoSair liberar([&] {
    dados.EnableControls();
    LiberarProgresso();
  });
  nParaCadaLinha(dados, [&] {
    AlternarMarca();
    progresso->IncProgressoTotal();
  });
  dados.First();
}

// --- the grid

void TmVoxDPDocumentosPendentes::nDBGridKeyDown(TnDBGridEh &sender, int &key, TShiftState shift) {
  // Enter with no modifier moves the focus through SetarFocoColunaGrid and is consumed (key 0), so
  // the earlier handler never sees it. Any other key or modifier goes on to that handler.
  if (key == nTeclaEnter && shift == TShiftState()) {
    SetarFocoColunaGrid(&sender, sender.SelectedIndex(), true);
    key = 0;
    return;
  }
  if (FKeyDownAnterior) FKeyDownAnterior(sender, key, shift);
}

void TmVoxDPDocumentosPendentes::nDBGridTitleClick(TnDBGridEh &, TnColunaGrid &coluna) {
  TnClientDataSet &dados = nClientDataSet();
  // A column without a field orders nothing.
  if (!dados.Active() || coluna.FieldName.isEmpty()) return;
  // Trace: clicking DATALCTO orders ascending; clicking it again builds a descending index and
  // clears IndexFieldNames, so a third click orders ascending again.
  if (dados.IndexFieldNames().compare(coluna.FieldName, Qt::CaseInsensitive) != 0) {
    dados.SetIndexFieldNames(coluna.FieldName);
    return;
  }
  dados.SetIndexFieldNames(QString());
  // The descending index replaces any earlier definitions, so at most one exists.
  dados.IndexDefs().Clear();
  dados.IndexDefs().Add(QStringLiteral("CDSIndexDesc"), coluna.FieldName, TnOpcaoIndice::Descendente,
                        coluna.FieldName);
  dados.SetIndexName(QStringLiteral("CDSIndexDesc"));
}

void TmVoxDPDocumentosPendentes::nDBGridEditButtonClick(QObject *) {
  TnDBGridEh *grid = nDBGrid();
  TnField *campo = grid ? grid->SelectedField() : nullptr;
  // Only the document type column gets an edit button (DepoisConfigurar); for any other field the
  // click does nothing.
  if (!campo || campo->FieldName().compare(kCodigoTipoDoc, Qt::CaseInsensitive) != 0) return;
  nEscolherNoLookup(campo, QStringLiteral("TmVoxDCProtocoloTipoDoc"), kCodigoTipoDoc);
}

void TmVoxDPDocumentosPendentes::nDBGridDrawColumnCell(TnDBGridEh &sender, TnDesenhoCelula &celula) {
  if (nClientDataSet().Active() && celula.Dados) {
    // The font colour is set in turn: default, then green for a toggled row, then white for the
    // selected cell of a focused grid, which wins over green.
    celula.CorFonte = nCorPadrao;
    const TnField *alterado = celula.Dados->FieldByName(kAlterUser);
    if (!alterado->IsNull() && alterado->AsInteger() == 1) celula.CorFonte = nCorVerde;
    if (celula.Selecionada && celula.GridFocado) celula.CorFonte = nCorBranco;
  }
  // The default drawing runs for every cell, coloured or not.
  sender.DefaultDrawColumnCell(celula);
}

// --- Gravar and Cancelar

void TmVoxDPDocumentosPendentes::ChecarMarcado(const TnClientDataSet &dados) {
  // The code names the row in the messages below, so it is checked first;
  // an emptied cell would otherwise be stored as document 0.
  const TnField *codigo = dados.FieldByName(kCodigoDocumento);
  // Example: a code of 0 or of 10000000000 on the third row raises the message ending "linha 3",
  // tied to the code field.
  if (codigo->IsNull() || codigo->AsLargeInt() < 1 || codigo->AsLargeInt() > kMaiorCodigo)
    throw EnField(const_cast<TnField *>(codigo),
                  QStringLiteral("Informe um código de 1 a %1 para o documento da linha %2!")
                      .arg(kMaiorCodigo)
                      .arg(dados.RecNo()));
  const auto documento = [&] { return codigo->AsString(); };
  // Company, establishment, type and date form the key of TnChaveDocumento and of the
  // stored-document check, so none of them may be null.
  for (const QString &nome : {kCodigoEmpresa, kCodigoEstab, kCodigoTipoDoc, kDataLcto})
    if (dados.FieldByName(nome)->IsNull())
      throw EnField(dados.FieldByName(nome),
                    QStringLiteral("Informe a empresa, a filial, o tipo e a data do documento %1!").arg(documento()));
  // Counted in characters of the text: 51 characters raise, even though the list holds up to 100.
  if (dados.FieldByName(kDescrDocEmp)->AsString().size() > kTamanhoDescricao)
    throw EnField(dados.FieldByName(kDescrDocEmp),
                  QStringLiteral("A descrição do documento %1 não pode ter mais de %2 caracteres!")
                      .arg(documento())
                      .arg(kTamanhoDescricao));
}

QVariant TmVoxDPDocumentosPendentes::PedirResponsavel() {
  TnFrmDlgScrollBox dialogo(QStringLiteral("Informe o código do usuário responsável pelo documento!"), 500, 120);
  TnFraControle *usuario = dialogo.CriarControlsFraFields(
      QStringLiteral("Usuário Responsável"), TnTipoFraControle::Inteiro, 15, QStringLiteral("CODIGOUSUARIO"),
      QStringLiteral("Informe o código do usuário responsável pelo documento"));
  dialogo.AlinharControls();
  // The answer is prefilled with the current user's code.
  usuario->SetAsInteger(nDMConexao()->CodigoUsuario());
  // A cancel or an empty answer gives a null responsible user, which is bound as null to
  // CODIGOUSUARIORESP.
  if (dialogo.ShowModal() != mrOk) return {};
  const QString texto = usuario->GetAsString().trimmed();
  if (texto.isEmpty()) return {};
  bool numero = false;
  const int codigo = texto.toInt(&numero);
  // The code must fit the SmallInt parameter it fills, 0 to 32767; "12a" or 40000 raises before
  // anything is written.
  if (!numero || codigo < 0 || codigo > 32767)
    throw Exception(QStringLiteral("Usuário responsável inválido: informe o código de um usuário."));
  return codigo;
}

void TmVoxDPDocumentosPendentes::actGravarExecute(QObject *sender) {
  TnDMPowerParamTab::actGravarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active()) return;
  // A pending edit is posted first, so the walk reads its values.
  if (dados.State() == TnDataSetState::Edit || dados.State() == TnDataSetState::Insert) dados.Post();
  // Any answer but the first button stops the save with nothing changed.
  if (nMessageDlg(QStringLiteral("Deseja realmente salvar estes documentos como entregues?"),
                  TMsgDlgType::mtConfirmation, nBotoesSimNao()) != 0)
    return;

  dados.DisableControls();
  // Set once the success path has re-enabled the controls, so the guard does not enable them a
  // second time.
  bool habilitado = false;
  // A refused row stays current for the user to mend.
  TnAoSair habilitar([&] {
    if (!habilitado) dados.EnableControls();
  });
  // A save the database refuses leaves the user on the row he was at; one
  // refused for a document stored meanwhile, on that document's row.
  const TnBookmark atual = dados.IsEmpty() ? TnBookmark() : dados.GetBookmark();
  // Set only when a marked document is found already stored; otherwise voltar returns to atual.
  std::optional<TnBookmark> recusada;
  const auto voltar = [&] {
    const TnBookmark linha = recusada.value_or(atual);
    // With an empty list, or a bookmark that is no longer valid, the current row stays as it is.
    if (!dados.IsEmpty() && dados.BookmarkValid(linha)) dados.GotoBookmark(linha);
  };
  // One walk reads what each marked row writes; a refused row is the
  // current one when the check raises.
  std::vector<TnRecebido> recebidos;
  {
    const TnField *recebido = dados.FieldByName(kRecebido);
    const TnCamposDocumento campos(dados);
    // Both maps point into recebidos by index, so the second of two clashing rows can name the
    // first.
    QHash<qint64, size_t> porCodigo;
    QHash<TnChaveDocumento, size_t> porDocumento;
    // If a check in this walk raises, the refused row stays current, because voltar runs only for
    // errors in the transaction below.
    for (dados.First(); !dados.Eof(); dados.Next()) {
      if (recebido->IsNull() || recebido->AsInteger() != 1) continue;
      // Everything the user must answer or mend comes before the transaction.
      ChecarMarcado(dados);
      const TnRecebido r{.Codigo = campos.Codigo->AsLargeInt(),
                         .Tipo = campos.Tipo->AsInteger(),
                         .Empresa = campos.Empresa->AsInteger(),
                         .Estab = campos.Estab->AsInteger(),
                         .Data = campos.Data->AsDate(),
                         .Descricao = campos.Descricao->IsNull() ? QVariant() : QVariant(campos.Descricao->AsString()),
                         .Linha = dados.GetBookmark()};
      // Two marked rows would store one code twice, or one document twice.
      if (porCodigo.contains(r.Codigo))
        throw EnField(
            campos.Codigo,
            QStringLiteral("O código %1 está em mais de um documento marcado: informe outro código!").arg(r.Codigo));
      // Example: two marked rows with company 2, establishment 1, type 3 and date 01/03/2026 under
      // codes 12 and 15: the second one raises, naming code 12.
      const TnChaveDocumento chave{r.Empresa, r.Estab, r.Tipo, r.Data};
      if (const auto outro = porDocumento.constFind(chave); outro != porDocumento.cend())
        throw EnField(campos.Codigo,
                      QStringLiteral("O documento %1 repete o documento %2, marcado nesta mesma gravação: desmarque "
                                     "um dos dois!")
                          .arg(Identificacao(r))
                          .arg(recebidos[*outro].Codigo));
      // The index is recorded before push_back, so it is the new element's position.
      porCodigo.insert(r.Codigo, recebidos.size());
      porDocumento.insert(chave, recebidos.size());
      recebidos.push_back(r);
    }
  }
  // The responsible user is asked for only when something will be written, and before the
  // transaction, so the dialog never holds it open.
  const QVariant responsavel = recebidos.empty() ? QVariant() : PedirResponsavel();

  // The statements outlive the transaction: freed after its rollback, never
  // inside an aborted one.
  std::unique_ptr<TnSQLDataSet> documento;
  std::unique_ptr<TnSQLDataSet> movimento;
  try {
    TnTransacao transacao;
    // With no marked row the transaction commits without writing anything, and the success path
    // still runs.
    if (!recebidos.empty()) {
      // Each document must still be missing, as stored now: another screen
      // that listed the same month may have received it since, under a code
      // of its own. Saves take their turn here, so the next one reads what
      // this one stored. The marked rows are distinct documents (checked
      // above) and nothing is written before every row is read, so what is
      // found was never stored by this save.
      nDMConexao()->TravarNumeracao(QStringLiteral("PROTOCOLODOCEMP"));
      for (const TnRecebido &r : recebidos) {
        // The lowest stored code for the same four values; null means the document is still
        // missing.
        const QVariant gravado = nDMConexao()->LerValor(kSQLDocumentoGravado, {r.Empresa, r.Estab, r.Tipo, r.Data});
        if (gravado.isNull()) continue;
        // The refused document's row becomes the row voltar returns to.
        recusada = r.Linha;
        throw Exception(QStringLiteral("O documento %1 já está gravado com o código %2. Liste os documentos pendentes "
                                       "novamente.")
                            .arg(Identificacao(r))
                            .arg(gravado.toLongLong()));
      }
      // The statements are prepared only after every check has passed, then reused for each row.
      documento =
          Instrucao(kSQLInserirDoc, {TnFieldType::LargeInt, TnFieldType::SmallInt, TnFieldType::SmallInt,
                                     TnFieldType::SmallInt, TnFieldType::Date, TnFieldType::String,
                                     TnFieldType::String});
      movimento =
          Instrucao(kSQLInserirMovimento,
                    {TnFieldType::LargeInt, TnFieldType::SmallInt, TnFieldType::String, TnFieldType::Date,
                     TnFieldType::String, TnFieldType::DateTime, TnFieldType::SmallInt, TnFieldType::SmallInt,
                     TnFieldType::SmallInt});
      // What every row writes alike is set once.
      documento->Params(6).SetAsString(QStringLiteral("0"));
      // By their order in kSQLInserirMovimento, index 1 is SEQDOCEMP, 2 TIPOLOCAL, 5 DATAHORA, 6
      // CODIGOUSUARIO, 7 CODIGOUSUARIORESP and 8 ORIGEMDADO.
      movimento->Params(1).SetAsInteger(1);
      movimento->Params(2).SetAsString(QStringLiteral("1"));
      // One timestamp, read from the connection, serves every movement of this save.
      movimento->Params(5).SetAsDateTime(nDateTimeToSQLTimeStamp(nDMConexao()->Now()));
      movimento->Params(6).SetAsInteger(nDMConexao()->CodigoUsuario());
      movimento->Params(7).SetValue(responsavel);
      movimento->Params(8).SetAsInteger(2);
      for (const TnRecebido &r : recebidos) {
        // Each document is inserted before its movement, which carries the same code.
        documento->Params(0).SetAsInteger(r.Codigo);
        documento->Params(1).SetAsInteger(r.Tipo);
        documento->Params(2).SetAsInteger(r.Empresa);
        documento->Params(3).SetAsInteger(r.Estab);
        documento->Params(4).SetAsDate(r.Data);
        documento->Params(5).SetValue(r.Descricao);
        documento->ExecSQL();
        movimento->Params(0).SetAsInteger(r.Codigo);
        movimento->Params(3).SetAsDate(r.Data);
        // Example: a document dated 01/03/2026 gets the observation "Documento recebido em:
        // 01/03/2026".
        movimento->Params(4).SetAsString(QStringLiteral("Documento recebido em: ") +
                                         r.Data.toString(QStringLiteral("dd/MM/yyyy")));
        movimento->ExecSQL();
      }
    }
    // Nothing is committed before this line; a raise earlier leaves the transaction uncommitted.
    transacao.Commit();
  } catch (const EAbort &) {
    // An abort goes on unchanged, after the list returns to the right row.
    voltar();
    throw;
  } catch (const EDatabaseError &e) {
    voltar();
    // A database error keeps its kind and its statement, with the cancelled-operation prefix
    // placed before the message.
    throw EDatabaseError(nPrefixoOperacaoCancelada() + e.message(), e.statement());
  } catch (const Exception &e) {
    voltar();
    // Any other error becomes a plain Exception with the same prefix.
    throw Exception(nPrefixoOperacaoCancelada() + e.message());
  }
  // Only a committed save takes its rows off the list.
  std::vector<TnBookmark> marcados;
  marcados.reserve(recebidos.size());
  for (const TnRecebido &r : recebidos) marcados.push_back(r.Linha);
  // Rows are removed by the bookmarks taken during the walk, so unmarked rows stay, hand-added
  // ones included.
  dados.ExcluirLinhas(marcados);
  // The list shows what is left before the user is told.
  dados.First();
  dados.EnableControls();
  habilitado = true;
  nMessageDlg(QStringLiteral("Documentos gravados com sucesso!"), TMsgDlgType::mtInformation, nBotaoOK());
  // The list now matches what is stored, so nothing counts as changed.
  SetTemAlteracao(false);
}

void TmVoxDPDocumentosPendentes::actCancelarExecute(QObject *sender) {
  TnDMPowerParamTab::actCancelarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  // Pending changes are dropped and the list is loaded again from the consultation, so hand rows
  // and marks are lost.
  if (dados.Active()) dados.CancelUpdates();
  SetTemAlteracao(false);
  Executar();
}

namespace nUnidades {
// Registers the class by name, with TnDMPowerParamTab as its parent's name; the two functions
// below start and end that registration.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPDocumentosPendentes>(QStringLiteral("TmVoxDPDocumentosPendentes"),
                                                                     QStringLiteral("TnDMPowerParamTab"))};
});
void mVoxDPDocumentosPendentes_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPDocumentosPendentes_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
