/*
 * Implements the process base: parameter reads over the TnpqPowerParam panel, the run sequence,
 * the message tree, the progress frame and a form built on demand. A run goes ExecutarProcesso,
 * then ValidarDado, then SalvarParams (skipped when ChamadoPorOutro), then Executar. The form is
 * found by name through TnFrmPowerParam::CriarPorNome. FForm is a QPointer, so a form a caller
 * frees early reads as null here rather than dangling. The progress frame is owned through a
 * unique_ptr.
 */
#include "nDMPower_U.h"

#include "nClasseInfo_U.h"
#include "nException_U.h"
#include "nFraProgresso_U.h"
#include "nFrmPowerParam_U.h"
#include "nParamsSalvos_U.h"
#include "nRegistro_U.h"
#include "npqParamItem_U.h"

TnDMPower::TnDMPower() = default;

// FForm.data() is null once the form has already been freed, and deleting null does nothing.
TnDMPower::~TnDMPower() {
  // The form first: it shows the process's parameters and tree.
  delete FForm.data();
}

QString TnDMPower::GetFormClass() const { return QStringLiteral("TnFrmPowerParam"); }

void TnDMPower::ValidarDado() {
  // Disabled parameters are skipped, and the first Validar that raises ends the loop, so later
  // parameters go unchecked.
  for (TnpqParamItem *item : FParams.Params())
    if (item->Habilitado()) item->Validar();
}

void TnDMPower::Executar() { ValidarDado(); }

void TnDMPower::DepoisConfigurar(TnFrmVisual *) {}

void TnDMPower::LimparParamsINI() { nParamsSalvos()->LimparParamsINI(ClassName()); }

void TnDMPower::nPageControlOnChanging(int, bool &) {}

void TnDMPower::actGravarExecute(QObject *) {}

void TnDMPower::actCancelarExecute(QObject *) {}

QString TnDMPower::Param(const QString &nome) const { return FParams.Param(nome)->GetAsString(); }

QDate TnDMPower::ParamData(const QString &nome) const {
  const TnpqParamItem *item = FParams.Param(nome);
  QDate valor;
  // Blank is tested first, so a blank parameter never reaches TryGetAsDate. A failed conversion
  // also gives an invalid QDate, unlike ParamDataInformada, which lets GetAsDate raise.
  return !item->IsNull() && item->TryGetAsDate(valor) ? valor : QDate();
}

QDate TnDMPower::ParamDataInformada(const QString &nome) const {
  const TnpqParamItem *item = FParams.Param(nome);
  return item->IsNull() ? QDate() : item->GetAsDate();
}

int TnDMPower::ParamInteiro(const QString &nome, int padrao) const {
  const TnpqParamItem *item = FParams.Param(nome);
  int valor = 0;
  // For example, ParamInteiro("X", 10) gives 10 for a blank parameter, and also 10 when the text
  // is "abc" and TryGetAsInteger fails.
  return !item->IsNull() && item->TryGetAsInteger(valor) ? valor : padrao;
}

// Values are keyed by ClassName(), so every instance of one process class shares the kept values.
void TnDMPower::SalvarParams() { nParamsSalvos()->Salvar(ClassName(), FParams.Valores()); }

void TnDMPower::RestaurarParams() { FParams.SetValores(nParamsSalvos()->Restaurar(ClassName())); }

void TnDMPower::ExecutarProcesso() {
  ValidarDado();
  // Validation runs before saving, so values that fail their checks are never kept; Executar then
  // validates again.
  if (!FChamadoPorOutro) SalvarParams();
  Executar();
}

TnMsgTreeNode *TnDMPower::MsgTree(TnTipoMensagem tipo, const QString &texto, TnMsgTreeNode *pai) {
  return FMsgTree.MsgTree(tipo, texto, pai);
}

TnMsgTreeNode *TnDMPower::MsgTree(int tipo, const QString &texto, TnMsgTreeNode *pai) {
  return MsgTree(static_cast<TnTipoMensagem>(tipo), texto, pai);
}

void TnDMPower::LimparMsgTreeLista() { FMsgTree.LimparMsgTreeLista(); }

TnFraProgresso *TnDMPower::CriarProgresso() {
  // The old frame is freed before the new one is made, so a process holds at most one. With no
  // form, FForm.data() is null and the frame is placed nowhere.
  FProgresso.reset();
  FProgresso = TnFraProgresso::CriarProgresso(FForm.data());
  return FProgresso.get();
}

void TnDMPower::LiberarProgresso() { FProgresso.reset(); }

TnFrmPowerParam *TnDMPower::Form() const { return FForm.data(); }

TnFrmPowerParam *TnDMPower::CriarForm() {
  // Once a caller has freed the form, FForm reads null and a new form is built.
  if (FForm) return FForm.data();
  const QString classe = GetFormClass();
  TnFrmPowerParam *form = TnFrmPowerParam::CriarPorNome(classe, this);
  if (!form) throw Exception(QStringLiteral("A classe de formulário %1 não está registrada.").arg(classe));
  // FForm is set before configuring, so DepoisConfigurar and AtualizarEstado can already reach the
  // form through Form().
  FForm = form;
  try {
    if (!FParams.Caption().isEmpty())
      form->SetCaption(FParams.Caption());
    else if (Action())
      form->SetCaption(Action()->Caption());
    if (!FChamadoPorOutro) RestaurarParams();
    DepoisConfigurar(form);
    form->AtualizarEstado();
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

void TnDMPower::AtualizarForm() {
  if (FForm) FForm->AtualizarEstado();
}

TnClientDataSet *TnDMPower::DataSetPorNome(const QString &) { return nullptr; }

void TnDMPower::DataModuleDestroy() {
  // The base teardown runs first, and the form is deleted after it.
  TnDataModule::DataModuleDestroy();
  delete FForm.data();
}
