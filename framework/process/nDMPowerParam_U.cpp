/*
 * Holds the settings of a parameter process and its grid dataset, and passes changes on to the
 * form. Setters of what the form shows store the value and then call AtualizarForm, so an open
 * form follows at once. FocarMsgTree, AutoSizeScrollParam and NavegacaoTeclado are only stored.
 * Gravar and Cancelar run the base action first and then post or cancel a pending edit of
 * FDataSet. The search walks the dataset's rows from the one after the current row, wrapping
 * round, and matches the display text of visible fields.
 */
#include "nDMPowerParam_U.h"

#include "nClasseInfo_U.h"
#include "nDBGrid_U.h"
#include "nDialogos_U.h"
#include "nException_U.h"
#include "nFrmPowerParam_U.h"
#include "nRegistro_U.h"

TnDMPowerParam::TnDMPowerParam() = default;

// FDataSet is a member and is destroyed only after this body has run, so the form is freed while
// the dataset still exists.
TnDMPowerParam::~TnDMPowerParam() {
  // The form goes before the dataset its grid shows.
  delete Form();
}

void TnDMPowerParam::SetMsgTreeExibir(bool valor) {
  FMsgTreeExibir = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetFocarMsgTree(bool valor) { FFocarMsgTree = valor; }

QStringList TnDMPowerParam::ParamsMostrados() const {
  QStringList nomes;
  // Example: "a; ;b " splits into "a", " " and "b "; the blank entry is dropped and the others are
  // trimmed, giving "a" and "b".
  for (const QString &nome : FMostrarParams.split(u';', Qt::SkipEmptyParts))
    if (!nome.trimmed().isEmpty()) nomes << nome.trimmed();
  return nomes;
}

void TnDMPowerParam::SetMostrarParams(const QString &aliases) {
  FMostrarParams = aliases;
  AtualizarForm();
}

TnPainel *TnDMPowerParam::CriarTab(const QString &caption) {
  TnFrmPowerParam *form = Form();
  if (!form) throw Exception(QStringLiteral("O processo %1 não tem formulário para a aba %2.").arg(Name(), caption));
  return form->CriarTab(caption);
}

TnPainel *TnDMPowerParam::CriarTabGrid(const QString &caption) {
  TnPainel *tab = CriarTab(caption);
  // CriarTab has already raised when there is no form, so this check only covers a form without a
  // grid; then the tab is returned empty.
  if (TnDBGridEh *grid = nDBGrid()) grid->setParent(tab);
  return tab;
}

TnDBGridEh *TnDMPowerParam::nDBGrid() const {
  const TnFrmPowerParam *form = Form();
  return form ? form->DBGrid() : nullptr;
}

void TnDMPowerParam::SetTemAlteracao(bool valor) {
  FTemAlteracao = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetActionGravar(bool valor) {
  FActionGravar = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetActionCancelar(bool valor) {
  FActionCancelar = valor;
  AtualizarForm();
}

void TnDMPowerParam::actGravarExecute(QObject *sender) {
  TnDMPower::actGravarExecute(sender);
  const TnDataSetState estado = FDataSet.State();
  // Other states, such as Browse or a closed dataset, are left untouched, so Gravar with nothing
  // pending does nothing more than the base.
  if (estado == TnDataSetState::Edit || estado == TnDataSetState::Insert) FDataSet.Post();
}

void TnDMPowerParam::actCancelarExecute(QObject *sender) {
  TnDMPower::actCancelarExecute(sender);
  const TnDataSetState estado = FDataSet.State();
  if (estado == TnDataSetState::Edit || estado == TnDataSetState::Insert) FDataSet.Cancel();
}

TnClientDataSet *TnDMPowerParam::DataSetPorNome(const QString &nome) {
  // The name matches in any case ("NCLIENTDATASET" too); every other name is looked up by the
  // base.
  if (nome.compare(QStringLiteral("nClientDataSet"), Qt::CaseInsensitive) == 0) return &FDataSet;
  return TnDMPower::DataSetPorNome(nome);
}

void TnDMPowerParam::SetDBGridOrdenar(bool valor) {
  FDBGridOrdenar = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetDBGridReadOnly(bool valor) {
  FDBGridReadOnly = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetDBGridConfirmaExclusao(bool valor) {
  FDBGridConfirmaExclusao = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetAutoSizeScrollParam(bool valor) { FAutoSizeScrollParam = valor; }

void TnDMPowerParam::SetPesquisa(bool valor) {
  FPesquisa = valor;
  AtualizarForm();
}

void TnDMPowerParam::SetNavegacaoTeclado(bool valor) { FNavegacaoTeclado = valor; }

bool TnDMPowerParam::Pesquisar(const QString &texto) {
  FTextoPesquisa = texto;
  return PesquisarProximo();
}

bool TnDMPowerParam::PesquisarProximo() {
  const QString texto = FTextoPesquisa.trimmed();
  // Blank text, a closed dataset or an empty one answers false without moving the cursor.
  if (texto.isEmpty() || !FDataSet.Active() || FDataSet.IsEmpty()) return false;
  const int total = FDataSet.RecordCount();
  const int inicio = FDataSet.RecNo();  // 0 while inserting: the search starts at the first row
  auto mostra = [&]() {
    for (int i = 0; i < FDataSet.FieldCount(); ++i) {
      const TnField *campo = FDataSet.Fields(i);
      if (campo->Visible() && campo->DisplayText().contains(texto, Qt::CaseInsensitive)) return true;
    }
    return false;
  };
  for (int passo = 1; passo <= total; ++passo) {
    // Example: with 5 rows and the cursor on row 3, the rows tried are 4, 5, 1, 2 and 3, so the
    // current row is checked last; with inicio 0 they are 1 to 5.
    const int recNo = (inicio + passo - 1) % total + 1;
    FDataSet.SetRecNo(recNo);
    if (mostra()) return true;
  }
  // With inicio 0 there is no earlier row to return to, so the cursor is not moved back.
  if (inicio > 0) FDataSet.SetRecNo(inicio);
  return false;
}

void TnDMPowerParam::actPesquisarExecute(QObject *) {
  // The box opens with the last text; a blank answer returns before Pesquisar, so the kept text
  // stays as it was.
  const QString texto = nInputBox(QStringLiteral("Pesquisar"), QStringLiteral("Texto a pesquisar:"), FTextoPesquisa);
  if (texto.trimmed().isEmpty()) return;
  if (!Pesquisar(texto)) nShowMessage(QStringLiteral("Texto não encontrado: %1").arg(texto.trimmed()));
}

void TnDMPowerParam::PesquisarDigitado(const QString &digitado) {
  const QString texto = nInputBoxContinuar(QStringLiteral("Pesquisar"), QStringLiteral("Texto a pesquisar:"), digitado);
  if (texto.trimmed().isEmpty()) return;
  if (!Pesquisar(texto)) nShowMessage(QStringLiteral("Texto não encontrado: %1").arg(texto.trimmed()));
}

void TnDMPowerParam::actPesquisarNextExecute(QObject *) {
  // With no text kept yet, this asks for one in the same way actPesquisar does.
  if (FTextoPesquisa.trimmed().isEmpty()) {
    actPesquisarExecute(nullptr);
    return;
  }
  if (!PesquisarProximo()) nShowMessage(QStringLiteral("Texto não encontrado: %1").arg(FTextoPesquisa.trimmed()));
}
