/*
 * Edits the stops of one delivery route (pCodigoRota), each stop a company, a branch and an
 * observation, read from PROTOCOLOROTAENTREGA into an in-memory grid ordered by Seq. The grid's
 * handlers number new rows, mark the list as changed and check codes. The move, delete and
 * renumber actions keep the numbers running 1..n in view order. Save checks every row's company
 * and branch names, then deletes the route's stored stops and inserts one per grid row, numbered
 * by position. Cancel and Executar both reload from the database, so the grid never outlives a
 * save or a discard.
 */
#include "mVoxDPConfigurarRotaEntrega_U.h"

#include <QList>
#include <QTextBoundaryFinder>

#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDefinicao_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nException_U.h"
#include "nFraCtrlNDLinkEdit_U.h"
#include "nFrmDlg_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoesProcesso_U.h"
#include "nLookupField_U.h"
#include "nMemo_U.h"
#include "nSQLDataSet_U.h"
#include "nSQLFuncoes_U.h"
#include "nToolButton_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// The route parameter; ValidarDado turns it into FRotaEntrega, which is bound into the load,
// delete and insert statements.
const QString kParamRota = QStringLiteral("pCodigoRota");

// Rows come back in SEQROTA order and are appended in that order, so the grid's first view already
// matches the stored sequence.
const QString kSQLCarregar = QStringLiteral(
    "select SEQROTA ,CODIGOEMPRESA ,CODIGOESTAB ,OBSERVACAO from PROTOCOLOROTAENTREGA where CODIGOROTA = "
    ":pCodigoRota order by SEQROTA ");
// Runs first in the save, so the inserts that follow replace the whole route rather than adding to
// it.
const QString kSQLApagar = QStringLiteral("delete from PROTOCOLOROTAENTREGA  where CODIGOROTA = :pCODIGOROTA ");
const QString kSQLInserir = QStringLiteral(
    "insert into PROTOCOLOROTAENTREGA ( CODIGOROTA ,SEQROTA ,CODIGOEMPRESA ,CODIGOESTAB ,OBSERVACAO) values "
    "(:pCODIGOROTA ,:pSEQROTA ,:pCODIGOEMPRESA ,:pCODIGOESTAB ,:pOBSERVACAO) ");

// How much of an observation the grid shows.
constexpr int kCaracteresObs = 28;

// Compared in nDBGridKeyDown only while Ctrl is held: C copies the current row's codes and V
// pastes them.
constexpr int kTeclaC = 67;
constexpr int kTeclaV = 86;

}  // namespace

// The grid's fields, bound again whenever the dataset makes its fields anew.
struct TmVoxDPConfigurarRotaEntrega::TnCampos {
  TnField *Seq = nullptr;
  TnField *CodigoEmpresa = nullptr;
  TnField *CodigoEstab = nullptr;
  TnField *Obs = nullptr;
  // The lookup fields may be absent (null), which the save's checks and DepoisConfigurar test
  // before use.
  TnLookupField *NomeEmpresa = nullptr;
  TnLookupField *NomeEstab = nullptr;
  void Mapear(TnClientDataSet &d) {
    d.MapearCampo(Seq, QStringLiteral("Seq"));
    d.MapearCampo(CodigoEmpresa, QStringLiteral("CodigoEmpresa"));
    d.MapearCampo(CodigoEstab, QStringLiteral("CodigoEstab"));
    d.MapearCampo(Obs, QStringLiteral("Obs"));
    d.MapearCampo(NomeEmpresa, QStringLiteral("NomeEmpresa"));
    d.MapearCampo(NomeEstab, QStringLiteral("NomeEstab"));
  }
};

TmVoxDPConfigurarRotaEntrega::TmVoxDPConfigurarRotaEntrega() {
  TnpqPowerParam &params = npqPowerParam();
  params.SetCaption(QStringLiteral("Configuração da Rota de Entrega"));
  params.Adicionar({.Alias = kParamRota,
                    .Caption = QStringLiteral("Rota Entrega"),
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("CODIGOROTA")});
  // Leaving the route editor refreshes the description shown beside the code.
  params.OnParamExit = [this](TnpqPowerParam &sender, TnpqParamItem &param) { npqPowerParamParamExit(sender, param); };
}

TmVoxDPConfigurarRotaEntrega::~TmVoxDPConfigurarRotaEntrega() = default;

QList<TnMenuDecl> TmVoxDPConfigurarRotaEntrega::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("01 Cadastros\\01 Clientes");
  menu.Caption = QStringLiteral("Configuração da Rota de Entrega");
  menu.Index = 4;
  menu.Modulo = QStringLiteral("mVox");
  menu.CriarHTTP = true;
  return {menu};
}

TmVoxDPConfigurarRotaEntrega::TnCampos &TmVoxDPConfigurarRotaEntrega::Campos() {
  return nClientDataSet().Mapeamento<TnCampos>();
}

void TmVoxDPConfigurarRotaEntrega::DataModuleCreate() {
  TnDMPowerParamTab::DataModuleCreate();
  ConfigurarGridConfiguracao();
  // Zero means nothing copied yet; ColarDados does nothing while either code is zero.
  FCodigoEmpresa = 0;
  FCodigoEstab = 0;

  TnClientDataSet &dados = nClientDataSet();
  dados.SetnLogChanges(false);
  dados.AddFieldDef(QStringLiteral("Seq"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("CodigoEmpresa"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("CodigoEstab"), TnFieldType::Integer);
  dados.AddFieldDef(QStringLiteral("Obs"), TnFieldType::Memo);
  dados.CreateDataSet();
  // The fields exist only now: the dictionary and its names are applied once
  // here, and again (adding nothing) whenever the dataset opens anew.
  nClientDataSetBeforeOpen(dados);
  // The handlers are attached only after the first explicit call above, so that call runs with
  // none of them active.
  dados.BeforeOpen = [this](TnClientDataSet &d) { nClientDataSetBeforeOpen(d); };
  dados.AfterInsert = [this](TnClientDataSet &d) { nClientDataSetAfterInsert(d); };
  dados.BeforePost = [this](TnClientDataSet &d) { nClientDataSetBeforePost(d); };
  dados.AfterPost = [this](TnClientDataSet &d) { nClientDataSetAfterPost(d); };
  dados.AfterEdit = [this](TnClientDataSet &d) { nClientDataSetAfterEdit(d); };
  dados.BeforeDelete = [this](TnClientDataSet &d) { nClientDataSetBeforeDelete(d); };
}

void TmVoxDPConfigurarRotaEntrega::nClientDataSetBeforeOpen(TnClientDataSet &dataSet) {
  // A dataset without fields yet has nothing to label; the next open applies the names.
  if (dataSet.FieldCount() == 0) return;
  TnField *seq = dataSet.FieldByName(QStringLiteral("Seq"));
  seq->SetDisplayLabel(QStringLiteral("Sequência"));
  seq->Definicao().SetTamanhoMaximo(9);
  TnField *empresa = dataSet.FieldByName(QStringLiteral("CodigoEmpresa"));
  empresa->SetDisplayLabel(QStringLiteral("Empresa"));
  empresa->Definicao().SetDicionario(QStringLiteral("CODIGOEMPRESA"));
  empresa->Definicao().SetTamanhoMaximo(9);
  TnField *estab = dataSet.FieldByName(QStringLiteral("CodigoEstab"));
  estab->SetDisplayLabel(QStringLiteral("Filial"));
  estab->Definicao().SetDicionario(QStringLiteral("CODIGOESTAB"));
  estab->Definicao().SetTamanhoMaximo(9);
  TnField *obs = dataSet.FieldByName(QStringLiteral("Obs"));
  obs->SetDisplayLabel(QStringLiteral("Obs"));
  obs->SetDisplayWidth(30);
  obs->OnGetText = [this](const TnField &campo, bool displayText) {
    return nClientDataSetObsGetText(campo, displayText);
  };
  // Dictionary and lookups come after the labels and sizes are set on the four stored fields.
  Dicionario(dataSet);
  AddFieldLookup(dataSet);
}

void TmVoxDPConfigurarRotaEntrega::ValidarDado() {
  TnDMPowerParamTab::ValidarDado();
  bool numero = false;
  // Surrounding blanks are ignored, so " 12 " gives route 12; "12a" or an empty value gives 0.
  const int rota = Param(kParamRota).trimmed().toInt(&numero);
  FRotaEntrega = numero ? rota : 0;
}

void TmVoxDPConfigurarRotaEntrega::Executar() {
  TnDMPowerParamTab::Executar();
  TnClientDataSet &dados = nClientDataSet();
  // A pending edit is dropped, not posted, before the rows are emptied.
  if (dados.State() != TnDataSetState::Browse) dados.Cancel();
  if (dados.Active() && !dados.IsEmpty()) dados.EmptyDataSet();
  CarregarRota();
  // The load posts every row, which marks the list as changed through the post handler; a freshly
  // loaded list is reset to unchanged.
  SetTemAlteracao(false);
  dados.SetIndexFieldNames(QStringLiteral("SEQ"));
  dados.First();
}

void TmVoxDPConfigurarRotaEntrega::CarregarRota() {
  // The temporary result is freed on every exit, and the controls are re-enabled, even when a row
  // raises.
  std::unique_ptr<TnClientDataSet> paradas = ExecutarSQL(kSQLCarregar, {FRotaEntrega});
  TnAoSair liberar([&] { DestruirSQL(paradas); });
  TnClientDataSet &dados = nClientDataSet();
  TnCampos &c = Campos();
  dados.DisableControls();
  TnAoSair habilitar([&] { dados.EnableControls(); });
  const TnField *seq = paradas->FieldByName(QStringLiteral("SEQROTA"));
  const TnField *empresa = paradas->FieldByName(QStringLiteral("CODIGOEMPRESA"));
  const TnField *estab = paradas->FieldByName(QStringLiteral("CODIGOESTAB"));
  const TnField *observacao = paradas->FieldByName(QStringLiteral("OBSERVACAO"));
  for (paradas->First(); !paradas->Eof(); paradas->Next()) {
    dados.Append();
    c.CodigoEmpresa->SetAsInteger(empresa->AsInteger());
    c.CodigoEstab->SetAsInteger(estab->AsInteger());
    // Seq is set last, so the stored number overwrites the one AfterInsert proposed. The post
    // handler then remembers it, making the next new row one past the last stored stop.
    c.Seq->SetAsInteger(seq->AsInteger());
    // A null observation stays null here and is written back as an empty string by the save.
    c.Obs->SetValue(observacao->IsNull() ? QVariant() : QVariant(observacao->AsString()));
    dados.Post();
  }
}

void TmVoxDPConfigurarRotaEntrega::DepoisConfigurar(TnFrmVisual *form) {
  TnDMPowerParamTab::DepoisConfigurar(form);
  // Only the route is shown above the grid.
  SetMostrarParams(kParamRota);
  if (!form) return;
  CriarTabGrid(QStringLiteral("Configurar Rota"));
  if (TnDBGridEh *grid = nDBGrid()) {
    grid->CriarColunas(QStringLiteral("Seq;CodigoEmpresa;NomeEmpresa;CodigoEstab;NomeEstab;Obs"));
    // The observation is written in its own editor, never in the cell.
    if (TnColunaGrid *obs = grid->Coluna(QStringLiteral("Obs"))) obs->ReadOnly = true;
    grid->OnEditButtonClick = [this](QObject *sender) { nDBGridEditButtonClick(sender); };
    grid->OnDblClick = [this](QObject *sender) { nDBGridDblClick(sender); };
    auto anterior = grid->OnKeyDown;
    // The grid's previous key handler still runs after this one, unless this one set the key to 0.
    grid->OnKeyDown = [this, anterior](TnDBGridEh &sender, int &key, TShiftState shift) {
      nDBGridKeyDown(sender, key, shift);
      if (key != 0 && anterior) anterior(sender, key, shift);
    };
    grid->CriarItemPopup(QStringLiteral("Copiar sequência"), 53, QStringLiteral("Ctrl+C"),
                         [this](QObject *) { CopiarDados(); });
    grid->CriarItemPopup(QStringLiteral("Colar sequência"), 223, QStringLiteral("Ctrl+V"),
                         [this](QObject *) { ColarDados(); });
    // The same renumbering is also reachable from the toolbar button with the same shortcut.
    grid->CriarItemPopup(QStringLiteral("Reordenar Sequência"), 63, QStringLiteral("Ctrl+R"),
                         [this](QObject *) { ReconstruirSequencia(); });
  }

  struct TnBotao {
    const char *Caption;
    int Imagem;
    const char *Atalho;
    bool Separador;
    void (TmVoxDPConfigurarRotaEntrega::*Acao)(QObject *);
  };
  const TnBotao botoes[] = {
      {"Deletar sequência", 6, "Shift+Del", true, &TmVoxDPConfigurarRotaEntrega::actDeletarSequencia},
      {"Mover para cima", 153, "Ctrl+Up", true, &TmVoxDPConfigurarRotaEntrega::actMoverParaCima},
      {"Mover para baixo", 154, "Ctrl+Down", false, &TmVoxDPConfigurarRotaEntrega::actMoverParaBaixo},
      {"Reordenar Sequência", 63, "Ctrl+R", true, &TmVoxDPConfigurarRotaEntrega::actReordenar},
      {"Adicionar Observações", 115, "Ctrl+M", true, &TmVoxDPConfigurarRotaEntrega::actObservacoes},
  };
  for (const TnBotao &b : botoes) {
    const QString caption = QString::fromUtf8(b.Caption);
    // The member pointer is copied into the lambda, so each button calls its own action after the
    // table is gone.
    const auto acao = b.Acao;
    form->CriarToolButton(
        caption, caption, b.Imagem, [this, acao](QObject *sender) { (this->*acao)(sender); },
        QString::fromLatin1(b.Atalho), 0, -1, b.Separador, true, true, nullptr, QString());
  }

  // Building the screen must not count as an edit of the route.
  SetTemAlteracao(false);
  // The names are shown, never typed; the codes beside them stay editable.
  TnCampos &c = Campos();
  // Every result field of each code's lookup is made read-only.
  for (const TnField *codigo : {c.CodigoEmpresa, c.CodigoEstab})
    for (const QString &nome : codigo->Definicao().LookupResultFields())
      if (TnField *campo = nClientDataSet().FindField(nome)) campo->SetReadOnly(true);
  // Narrow enough that the observation fits beside them.
  if (TnDBGridEh *grid = nDBGrid())
    for (const TnField *nome : {static_cast<const TnField *>(c.NomeEmpresa), static_cast<const TnField *>(c.NomeEstab)})
      if (TnColunaGrid *coluna = nome ? grid->Coluna(nome->FieldName()) : nullptr) coluna->Width = 30;
}

void TmVoxDPConfigurarRotaEntrega::npqPowerParamParamExit(TnpqPowerParam &, TnpqParamItem &param) {
  if (auto *link = dynamic_cast<TnFraCtrlNDLinkEdit *>(param.Editor())) link->AtualizarDescricao();
}

// --- new rows and posts

void TmVoxDPConfigurarRotaEntrega::nClientDataSetAfterInsert(TnClientDataSet &dataSet) {
  // An empty grid restarts the numbering at 1. Otherwise a new row gets one past the Seq of the
  // last row posted, e.g. 5 after a row numbered 4.
  if (dataSet.RecordCount() == 0) FProximaSeq = 0;
  TnCampos &c = Campos();
  c.Seq->SetAsInteger(FProximaSeq + 1);
  if (TnDBGridEh *grid = nDBGrid()) grid->SetSelectedField(c.CodigoEmpresa);
}

void TmVoxDPConfigurarRotaEntrega::nClientDataSetBeforePost(TnClientDataSet &) {
  // Both edits and inserts update the number the next new row starts from.
  FProximaSeq = Campos().Seq->AsInteger();
}

void TmVoxDPConfigurarRotaEntrega::nClientDataSetAfterPost(TnClientDataSet &) {
  // The flag is set before the checks, so a row refused here still leaves the list marked as
  // changed.
  SetTemAlteracao(true);
  TnCampos &c = Campos();
  if (c.CodigoEmpresa->IsNull())
    throw EnField(c.CodigoEmpresa, QStringLiteral("O código da empresa não pode ser nulo!"));
  if (c.CodigoEstab->IsNull()) throw EnField(c.CodigoEstab, QStringLiteral("O código da filial não pode ser nulo!"));
}

void TmVoxDPConfigurarRotaEntrega::nClientDataSetAfterEdit(TnClientDataSet &) { SetTemAlteracao(true); }

void TmVoxDPConfigurarRotaEntrega::nClientDataSetBeforeDelete(TnClientDataSet &) { SetTemAlteracao(true); }

// --- lookups and keys

void TmVoxDPConfigurarRotaEntrega::nDBGridEditButtonClick(QObject *) {
  TnDBGridEh *grid = nDBGrid();
  if (!grid) return;
  TnCampos &c = Campos();
  const TnField *campo = grid->SelectedField();
  if (campo == c.CodigoEmpresa) {
    // The branch lookup opens only once a company is chosen. It is filtered to that company, e.g.
    // "CodigoEmpresa = 3".
    nEscolherNoLookup(c.CodigoEmpresa, QStringLiteral("TrTulDCEmpresa"), QStringLiteral("CodigoEmpresa"));
  } else if (campo == c.CodigoEstab && !c.CodigoEmpresa->IsNull()) {
    nEscolherNoLookup(c.CodigoEstab, QStringLiteral("TrTulDCEstab"), QStringLiteral("CodigoEstab"),
                      QStringLiteral("CodigoEmpresa = ") + QString::number(c.CodigoEmpresa->AsLargeInt()));
  }
}

void TmVoxDPConfigurarRotaEntrega::nDBGridKeyDown(TnDBGridEh &sender, int &key, TShiftState shift) {
  TnCampos &c = Campos();
  const TnField *campo = sender.SelectedField();
  const bool colunaCodigo = campo && (campo == c.Seq || campo == c.CodigoEmpresa || campo == c.CodigoEstab);
  if (NavegacaoTeclado() && colunaCodigo) {
    // On the Seq, company and branch columns, Enter moves focus across the columns; the last
    // argument is false only when Shift alone is held.
    if (key == nTeclaEnter) SetarFocoColunaGrid(&sender, sender.SelectedIndex(), shift != TShiftState(ssShift));
  } else if (key == nTeclaEnter) {
    const TnDataSetState estado = nClientDataSet().State();
    // A cell being typed in is an edit of the row, as in the dataset.
    const bool editando =
        sender.EditorAtivo() || estado == TnDataSetState::Edit || estado == TnDataSetState::Insert;
    // On the observation column, Enter opens its editor whether or not the row is being edited.
    if (campo && campo == c.Obs) {
      actObservacoes(&sender);
    } else if (!editando) {
      // The search goes through the form's action when a form exists, so it behaves as the
      // toolbar's search does.
      if (TnFrmPowerParam *form = Form())
        form->ExecutarAction(TnFrmPowerParam::NomeActPesquisar, &sender);
      else
        actPesquisarExecute(&sender);
    }
  } else if (key == nTeclaF3) {
    if (TnFrmPowerParam *form = Form())
      form->ExecutarAction(TnFrmPowerParam::NomeActPesquisarNext, &sender);
    else
      actPesquisarNextExecute(&sender);
  }
  // Copy and paste are checked after the branches above, so they work in any column and any mode.
  if (shift.testFlag(ssCtrl)) {
    if (key == kTeclaC) CopiarDados();
    if (key == kTeclaV) ColarDados();
  }
}

void TmVoxDPConfigurarRotaEntrega::nDBGridDblClick(QObject *sender) {
  const TnDBGridEh *grid = nDBGrid();
  if (grid && grid->SelectedField() && grid->SelectedField() == Campos().Obs) actObservacoes(sender);
}

// --- list operations

bool TmVoxDPConfigurarRotaEntrega::GradeVazia() {
  const TnClientDataSet &dados = nClientDataSet();
  // An inactive dataset counts as empty, so every list action can test this one condition.
  return !dados.Active() || dados.IsEmpty();
}

void TmVoxDPConfigurarRotaEntrega::TerminarEdicao() {
  TnClientDataSet &dados = nClientDataSet();
  // Used before renumbering and moving, whose own Edit and Post calls need the dataset out of edit
  // mode.
  if (dados.State() != TnDataSetState::Edit && dados.State() != TnDataSetState::Insert) return;
  // A row begun and left untouched goes, as when the user moves away from it.
  if (dados.Modified())
    dados.Post();
  else
    dados.Cancel();
}

void TmVoxDPConfigurarRotaEntrega::CopiarDados() {
  if (GradeVazia()) return;
  TnCampos &c = Campos();
  FCodigoEmpresa = c.CodigoEmpresa->AsInteger();
  FCodigoEstab = c.CodigoEstab->AsInteger();
}

void TmVoxDPConfigurarRotaEntrega::ColarDados() {
  // Overwrites only the current row's two codes; its Seq and observation stay. The post goes
  // through the null-code checks.
  if (GradeVazia() || FCodigoEmpresa == 0 || FCodigoEstab == 0) return;
  TnClientDataSet &dados = nClientDataSet();
  TnCampos &c = Campos();
  dados.Edit();
  c.CodigoEmpresa->SetAsInteger(FCodigoEmpresa);
  c.CodigoEstab->SetAsInteger(FCodigoEstab);
  dados.Post();
}

void TmVoxDPConfigurarRotaEntrega::ReconstruirSequencia() {
  TerminarEdicao();
  if (GradeVazia()) return;
  TnClientDataSet &dados = nClientDataSet();
  // The position is restored by row number, which renumbering does not change, falling back to the
  // first row when it no longer exists.
  const int lembrado = dados.RecNo();
  dados.DisableControls();
  TnAoSair fim([&] {
    if (lembrado >= 1 && lembrado <= dados.RecordCount())
      dados.SetRecNo(lembrado);
    else
      dados.First();
    dados.EnableControls();
  });
  // The rows in the order they show now: each new number moves its row in
  // the view, so walking the view while numbering would skip or swap rows
  // that share a number.
  QList<TnBookmark> ordem;
  for (dados.First(); !dados.Eof(); dados.Next()) ordem << dados.GetBookmark();
  TnField *seq = Campos().Seq;
  int numero = 0;
  // Numbers become 1..n in the order shown, e.g. 2, 5, 5, 9 becomes 1, 2, 3, 4. The last post
  // leaves the next new row at n+1.
  for (const TnBookmark marca : ordem) {
    dados.GotoBookmark(marca);
    dados.Edit();
    seq->SetAsInteger(++numero);
    dados.Post();
  }
}

void TmVoxDPConfigurarRotaEntrega::actDeletarSequencia(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  if (!dados.Active()) return;
  // Cancelling an insert removes the new row itself, so nothing stored is deleted.
  if (dados.State() == TnDataSetState::Insert) {
    dados.Cancel();  // the row being added is the current one
  } else {
    // A pending edit is discarded and then the row it was on is deleted.
    if (dados.State() == TnDataSetState::Edit) dados.Cancel();
    if (dados.IsEmpty()) return;
    dados.Delete();
  }
  // Renumbering closes the gap, e.g. 1, 2, 3 with 2 deleted becomes 1, 2.
  ReconstruirSequencia();
}

void TmVoxDPConfigurarRotaEntrega::Mover(int passo) {
  TerminarEdicao();
  TnClientDataSet &dados = nClientDataSet();
  // The first row cannot move up and the last cannot move down.
  if (!dados.Active() || dados.RecordCount() < 2) return;
  if (passo < 0 ? dados.RecNo() <= 1 : dados.RecNo() >= dados.RecordCount()) return;
  TnField *seq = Campos().Seq;
  const TnBookmark movida = dados.GetBookmark();
  bool concluido = false;
  dados.DisableControls();
  TnAoSair fim([&] {
    // A post refused half-way leaves the cursor on the row being moved.
    if (!concluido && dados.BookmarkValid(movida)) dados.GotoBookmark(movida);
    dados.EnableControls();
  });
  // The row's new number puts it after its neighbour when the two are equal;
  // the neighbour, now before it, takes the row's old number.
  dados.Edit();
  // This relies on neighbours differing by one, as renumbering leaves them. Moving B down in A=1,
  // B=2, C=3 sets B to 3, giving A, C, B; the step back lands on C, which becomes 2.
  seq->SetAsInteger(seq->AsInteger() + passo);
  dados.Post();
  dados.Prior();
  dados.Edit();
  seq->SetAsInteger(seq->AsInteger() - passo);
  dados.Post();
  // After the neighbour's post the moved row sits one step further in the direction of travel, so
  // the cursor ends on the moved row.
  if (passo < 0)
    dados.Prior();
  else
    dados.Next();
  concluido = true;
}

void TmVoxDPConfigurarRotaEntrega::actMoverParaCima(QObject *) { Mover(-1); }

void TmVoxDPConfigurarRotaEntrega::actMoverParaBaixo(QObject *) { Mover(+1); }

void TmVoxDPConfigurarRotaEntrega::actReordenar(QObject *) { ReconstruirSequencia(); }

// --- observations

QString TmVoxDPConfigurarRotaEntrega::TextoObs(const QString &observacao) {
  // Characters as the user sees them: an accent written apart or a pair of
  // surrogates is one and never split. A line break CR LF is two, as it is
  // stored: a cut may fall between them.
  QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, observacao);
  qsizetype corte = observacao.size();
  qsizetype inicio = 0;
  int caracteres = 0;
  // The loop stops once 28 have been counted, so the cut is fixed only once. A shorter text keeps
  // its full length.
  while (caracteres < kCaracteresObs && limites.toNextBoundary() >= 0) {
    const qsizetype fim = limites.position();
    const bool quebra = fim - inicio == 2 && observacao[inicio] == u'\r' && observacao[inicio + 1] == u'\n';
    caracteres += quebra ? 2 : 1;
    // Passing 28 can only happen when a CR LF counts 2 from 27. The cut then keeps the CR and
    // drops the LF, e.g. 27 letters plus CR LF show as 27 letters and a space.
    if (caracteres >= kCaracteresObs) corte = caracteres > kCaracteresObs ? inicio + 1 : fim;
    inicio = fim;
  }
  QString texto = observacao.left(corte);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // The cell is one line: a break written as LF alone (the memo editor's)
  // or a CR whose LF was cut off shows as a space as well.
  texto.replace(u'\n', u' ');
  texto.replace(u'\r', u' ');
  return texto;
}

QString TmVoxDPConfigurarRotaEntrega::nClientDataSetObsGetText(const TnField &sender, bool displayText) const {
  const QString texto = sender.AsString();
  // Only the displayed text is shortened; editing and saving see the whole observation.
  return displayText ? TextoObs(texto) : texto;
}

void TmVoxDPConfigurarRotaEntrega::nMemoKeyDown(TnMemo &sender, int &key, TShiftState shift) {
  // Esc and Ctrl+Enter both close the editor as accepted and are consumed. Plain Enter stays a new
  // line in the memo.
  if (key == nTeclaEsc || (key == nTeclaEnter && shift.testFlag(ssCtrl))) {
    key = 0;
    if (sender.Dialogo()) sender.Dialogo()->Fechar(mrOk);
  }
}

void TmVoxDPConfigurarRotaEntrega::actObservacoes(QObject *) {
  if (GradeVazia()) return;
  TnCampos &c = Campos();
  TnFrmDlg dialogo(QStringLiteral("Digite a observação:"), 300, 300);
  dialogo.BtnOk().Caption = QStringLiteral("Incluir");
  // With no cancel button and every close kept, the editor cannot leave the observation unchanged
  // unless the text is unchanged.
  dialogo.BtnCancelar().Visivel = false;
  TnMemo *memo = dialogo.CriarMemo();
  memo->SetAlinharCliente(true);
  memo->SetText(c.Obs->AsString());
  memo->SetTabOrder(0);
  memo->OnKeyDown = [this](TnMemo &sender, int &key, TShiftState shift) { nMemoKeyDown(sender, key, shift); };
  dialogo.ShowModal();
  // However the editor was closed, what it holds is the observation.
  TnClientDataSet &dados = nClientDataSet();
  // The memo's text is written to the current row, and the post marks the list as changed.
  dados.Edit();
  c.Obs->SetAsString(memo->Text());
  dados.Post();
}

// --- save and cancel

void TmVoxDPConfigurarRotaEntrega::PrepararSQL() {
  // A new prepared statement is built for each save, replacing the one from the previous save.
  sqlInserirRota = std::make_unique<TnSQLDataSet>();
  sqlInserirRota->SetCommandText(kSQLInserir);
  sqlInserirRota->SetPrepared(true);
}

void TmVoxDPConfigurarRotaEntrega::actGravarExecute(QObject *sender) {
  TnDMPowerParamTab::actGravarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  // With no list loaded there is nothing to save; the base action has already run.
  if (!dados.Active()) return;
  TnCampos &c = Campos();
  bool desabilitado = false;
  // Controls are re-enabled only when the check disabled them, including when a check raises.
  TnAoSair habilitar([&] {
    if (desabilitado) dados.EnableControls();
  });
  auto checar = [&] {
    PrepararSQL();
    dados.DisableControls();
    desabilitado = true;
    // Names as the tables hold them now, not as they were first read.
    for (TnLookupField *nome : {c.NomeEmpresa, c.NomeEstab})
      if (nome) nome->LimparCache();
    for (dados.First(); !dados.Eof(); dados.Next()) {
      // An empty name means the code found no company or branch, or no code was given; the first
      // such row refuses the whole save.
      if (!c.NomeEmpresa || c.NomeEmpresa->AsString().isEmpty())
        throw Exception(QStringLiteral("O Codigo da Empresa não pode ser nulo!"));
      if (!c.NomeEstab || c.NomeEstab->AsString().isEmpty())
        throw Exception(QStringLiteral("O Codigo do Estab não pode ser nulo!"));
    }
  };
  auto gravar = [&] {
    ExecutarSQLDireto(kSQLApagar, {FRotaEntrega});
    TnSQLDataSet &inserir = *sqlInserirRota;
    for (dados.First(); !dados.Eof(); dados.Next()) {
      inserir.ParamByName(QStringLiteral("pCODIGOROTA")).SetValue(FRotaEntrega);
      // The row's place is its number; the Seq shown is not written.
      inserir.ParamByName(QStringLiteral("pSEQROTA")).SetValue(dados.RecNo());
      inserir.ParamByName(QStringLiteral("pCODIGOEMPRESA")).SetValue(c.CodigoEmpresa->AsInteger());
      inserir.ParamByName(QStringLiteral("pCODIGOESTAB")).SetValue(c.CodigoEstab->AsInteger());
      inserir.ParamByName(QStringLiteral("pOBSERVACAO")).SetValue(c.Obs->IsNull() ? QStringLiteral("") : c.Obs->AsString());
      inserir.ExecSQL();
    }
  };
  // Only a true result clears the change flag and returns to the first row; otherwise the grid
  // keeps its edits for another try.
  if (!nGravarPorSubstituicao(
          QStringLiteral("Deseja realmente apagar a configuração da rota antiga e criar esta nova?"), checar, gravar,
          QStringLiteral("Configuração de rota gravada com sucesso!"), &dados))
    return;
  SetTemAlteracao(false);
  dados.First();
}

void TmVoxDPConfigurarRotaEntrega::actCancelarExecute(QObject *sender) {
  TnDMPowerParamTab::actCancelarExecute(sender);
  TnClientDataSet &dados = nClientDataSet();
  // The reload below runs even when nothing changed, so the grid always matches the database
  // afterwards.
  if (dados.Active() && TemAlteracao()) dados.CancelUpdates();
  Executar();
}

namespace nUnidades {
// Registers the class by name with its base class name, so the framework can create it from the
// menu entry.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPConfigurarRotaEntrega>(
      QStringLiteral("TmVoxDPConfigurarRotaEntrega"), QStringLiteral("TnDMPowerParamTab"))};
});
void mVoxDPConfigurarRotaEntrega_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPConfigurarRotaEntrega_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
