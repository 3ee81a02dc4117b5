/*
 * Data module for the company-documents register kept in PROTOCOLODOCEMP. The constructor sets the
 * query, caption and form kind. DataModuleCreate sets the field rules, hooks the before-delete
 * check and adds the movements detail linked by CodigoDocEmp. DepoisConfigurar builds a hidden red
 * "Arquivado" label, and ConfigurarCampo shows or hides it from the current row's ARQUIVADO. A
 * delete is refused while the document is filed, in a protocol item or in a protocolled movement;
 * otherwise its remaining movements are removed before the row goes, and the details are refreshed
 * afterwards.
 */
#include "mVoxDMProtocoloDocEmp_U.h"

#include "mVoxFuncoesCadastro_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDefinicao_U.h"
#include "nException_U.h"
#include "nFuncoesDados_U.h"
#include "nPainel_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"

namespace {

// Both column names are reused by the field setup, the label, the delete checks and the auto
// value.
const QString kCodigo = QStringLiteral("CODIGODOCEMP");
const QString kArquivado = QStringLiteral("ARQUIVADO");

}  // namespace

TmVoxDMProtocoloDocEmp::TmVoxDMProtocoloDocEmp() {
  // Rows come ordered by document code, the same order DefAdic.Ordem names.
  nClientDataSet->SetCommandText(
      QStringLiteral("Select t_t.CODIGODOCEMP,t_t.CODIGOTIPODOC,t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.DATALCTOPRO,"
                     "t_t.DESCRDOCEMP,t_t.ARQUIVADO from PROTOCOLODOCEMP t_t ORDER BY t_t.CodigoDocEmp"));
  SetCaption(QStringLiteral("Documentos da Empresa"));
  SetCadCons(QStringLiteral("mVoxDCProtocoloDocEmp"));
  SetTipoForm(TnTipoForm::ntfCadastro);
  DefAdic.Ordem = QStringLiteral("CodigoDocEmp");
  DefAdic.Atributos = QStringLiteral("*");
}

QList<TnMenuDecl> TmVoxDMProtocoloDocEmp::Menus() {
  // One menu entry only, under "02 Movimentos\20 Documentos", with HTTP creation on.
  TnMenuDecl menu;
  menu.Category = QStringLiteral("02 Movimentos\\20 Documentos");
  menu.Caption = QStringLiteral("Documentos da Empresa");
  menu.Modulo = QStringLiteral("mVox");
  menu.Index = 1;
  menu.ImageIndex = 53;
  menu.CriarHTTP = true;
  return {menu};
}

QString TmVoxDMProtocoloDocEmp::PegarVerificaSelecao() {
  return QStringLiteral("DataLctoPro_MAIORIGUAL;DataLctoPro_MENORIGUAL");
}

QString TmVoxDMProtocoloDocEmp::ChavePrimaria() const { return QStringLiteral("CODIGODOCEMP"); }

void TmVoxDMProtocoloDocEmp::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  TnField *codigo = nClientDataSet->FieldByName(QStringLiteral("CODIGODOCEMP"));
  // The code is required, accepted from 1 up to the ten-digit 9999999999, and filled by
  // auto-increment.
  codigo->SetRequired(true);
  codigo->SetMinValue(1);
  codigo->SetMaxValue(Q_INT64_C(9999999999));
  codigo->Definicao().SetDicionario(QStringLiteral("CODIGODOCEMP"));
  codigo->Definicao().SetAutoIncrementar(true);

  TnField *tipo = nClientDataSet->FieldByName(QStringLiteral("CODIGOTIPODOC"));
  tipo->SetRequired(true);
  // The type takes at most 4 characters and is linked to its register through CODIGOTIPODOC.
  tipo->Definicao().SetTamanhoMaximo(4);
  tipo->Definicao().SetLinkKeyFields(QStringLiteral("CODIGOTIPODOC"));

  ConfigurarCamposEmpresaEstab(*nClientDataSet);

  TnField *lancamento = nClientDataSet->FieldByName(QStringLiteral("DATALCTOPRO"));
  lancamento->SetRequired(true);
  lancamento->SetDisplayLabel(QStringLiteral("Data Lançamento"));
  lancamento->Definicao().SetTipoControle(TnTipoControle::Data);
  lancamento->Definicao().SetHint(QStringLiteral("Informe a data de lançamento do documento"));

  TnField *descricao = nClientDataSet->FieldByName(QStringLiteral("DESCRDOCEMP"));
  descricao->SetDisplayLabel(QStringLiteral("Descrição"));
  descricao->Definicao().SetHint(QStringLiteral("Informe uma descrição para identificar o documento"));
  descricao->Definicao().SetTamanhoMaximo(50);

  // Only the archiving sets a document filed; a new one starts not filed
  // (ConfigurarAutoValor).
  TnField *arquivado = nClientDataSet->FieldByName(kArquivado);
  // Required yet hidden: the clerk never types it, and ConfigurarAutoValor fills it on insert so
  // the requirement holds.
  arquivado->SetRequired(true);
  arquivado->SetVisible(false);

  // Runs before the dataset deletes the stored row, so a throw here stops the delete.
  nClientDataSet->BeforeWriteDelete = [this](TnClientDataSet &dataSet) { nClientDataSetBeforeWriteDelete(dataSet); };
  // Stays null until DepoisConfigurar builds the label; ConfigurarCampo skips the label while it
  // is null.
  FLblAquivado = nullptr;
  // The movements detail is keyed by CodigoDocEmp on both sides; its deletions and refresh are
  // handled by this module's delete handlers.
  AddInfoDetalhe(QStringLiteral("TmVoxDMProtocoloDocMovimento"), QStringLiteral("CodigoDocEmp"),
                 QStringLiteral("CodigoDocEmp"), QString(), QString(), QString(), false, false, true);
}

void TmVoxDMProtocoloDocEmp::DataModuleDestroy() {
  TnDMClientDataSet::DataModuleDestroy();
  // Cleared after the base destroy, so a later ConfigurarCampo finds no label to touch.
  FLblAquivado = nullptr;
}

void TmVoxDMProtocoloDocEmp::DepoisConfigurar(TnFrmVisual *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // Without a form no label is built, and FLblAquivado stays null.
  if (!form) return;
  // In the document number's row, at its right; a form without editor rows
  // takes it in its top area.
  auto *linha = dynamic_cast<TnPainel *>(nClientDataSet->FieldByName(kCodigo)->Definicao().Container());
  // The parent is the panel holding the code's editor when there is one, else the form's top area.
  auto *painel = new TnPainel(linha ? linha : form->AreaTopo(), QStringLiteral("pnlArquivado"));
  painel->SetBorda(false);
  painel->SetAncoras(true, false, true, false);
  auto *label = new TnPainel(painel, QStringLiteral("lblArquivado"));
  label->SetBorda(false);
  label->SetCaption(QStringLiteral("Arquivado"));
  label->SetAlignment(TnAlinhamentoTexto::Direita);
  label->SetTamanhoFonte(12);
  label->SetNegrito(true);
  label->SetCorFonte(nCorVermelho);
  label->SetTop(3);
  label->SetLeft(0);
  label->SetWidth(250);
  label->SetHeight(20);
  label->SetVisible(false);
  // Sized from the label: width 0 + 250 + 20 = 270, height 3 + 20 = 23.
  painel->SetWidth(label->Left() + label->Width() + 20);
  painel->SetHeight(label->Top() + label->Height());
  // Docked at the right of its parent.
  painel->SetAlign(TnAlinhamento::alRight);
  FLblAquivado = label;
  SetAtualizarAoExibir(false);
  ChecarConfigurarCampo(this);
}

void TmVoxDMProtocoloDocEmp::ConfigurarCampo(TnRemetente sender) {
  TnDMClientDataSet::ConfigurarCampo(sender);
  const TnField *arquivado = nClientDataSet->FindField(kArquivado);
  // A null ARQUIVADO leaves the label as it was, hidden from creation; only a set value shows it
  // (true) or hides it (false).
  if (FLblAquivado && arquivado && !arquivado->IsNull()) FLblAquivado->SetVisible(arquivado->AsBoolean());
}

void TmVoxDMProtocoloDocEmp::ConfigurarAutoValor(TnRemetente sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Only a new row typed here starts not filed; rows coming from another origin keep the value
  // they bring.
  if (nClientDataSet->State() == TnDataSetState::Insert && !OutraOrigem())
    nClientDataSet->FieldByName(kArquivado)->SetAsBoolean(false);
}

void TmVoxDMProtocoloDocEmp::nClientDataSetBeforeWriteDelete(TnClientDataSet &dataSet) {
  // Inside the delete's transaction, on the stored rows; the movements go
  // first, the document row right after (the dataset's own delete).
  const QString condicao = ValorParaSQL(dataSet.FieldByName(kCodigo), QStringLiteral("="), true);
  TnDMSQLDataSet *sql = nDMSQLDataSet();
  // Checks run in order and the first match throws with its message: filed in an envelope, then
  // listed in a protocol item, then a movement that has a protocol.
  if (sql->PegarTemRegistro(QStringLiteral("PROTOCOLODOCARQUIVO"), kCodigo, condicao))
    throw Exception(QStringLiteral("Impossível excluir documento arquivado em envelope."));
  if (sql->PegarTemRegistro(QStringLiteral("PROTOCOLOITEM"), kCodigo, condicao))
    throw Exception(QStringLiteral("Impossível excluir documento que consta em protocolo."));
  if (sql->PegarTemRegistro(QStringLiteral("PROTOCOLODOCMOVIMENTO"), kCodigo,
                            condicao + QStringLiteral(" and CODIGOPROTOCOLO is not null")))
    throw Exception(QStringLiteral("Impossível excluir documento com movimentação protocolada."));
  // Only movements without a protocol can remain at this point; they are removed so the document
  // row can go.
  ExecutarSQLDireto(QStringLiteral("delete from PROTOCOLODOCMOVIMENTO where ") + condicao);
}

void TmVoxDMProtocoloDocEmp::nClientDataSetAfterDelete(TnClientDataSet &dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // No refresh while fields are being prepared.
  if (PreparandoCampos()) return;
  // The movements of the deleted document are gone from the table: the
  // grid under the document must not keep them (a later document may take
  // the same number).
  for (TnDMClientDataSet *detalhe : Detalhes()) detalhe->Refresh();
}

void TmVoxDMProtocoloDocEmp::ValidarDado() {
  TnDMClientDataSet::ValidarDado();
  // A second document with the same type, company, establishment and launch date is refused with
  // this message.
  mVoxChecarDuplicado(*this, QStringLiteral("PROTOCOLODOCEMP"), QStringLiteral("CODIGODOCEMP"),
                      {QStringLiteral("CODIGOTIPODOC"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"),
                       QStringLiteral("DATALCTOPRO")},
                      QStringLiteral("Este tipo de documento já foi cadastrado nesta data de lançamento."));
}

namespace nUnidades {
// Registers the class under its own name with TnDMClientDataSet as its base, so it can be created
// by name.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDMProtocoloDocEmp>(QStringLiteral("TmVoxDMProtocoloDocEmp"),
                                                                 QStringLiteral("TnDMClientDataSet"))};
});
// Initialise and finalise are the unit's entry points into the registration.
void mVoxDMProtocoloDocEmp_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDMProtocoloDocEmp_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
