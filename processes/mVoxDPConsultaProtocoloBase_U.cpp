/*
 * Builds the shared part of the protocol consultations. The constructor declares the panel,
 * DataModuleCreate defines a five-column in-memory list, ValidarDado copies the panel into fields,
 * and Executar turns those fields into one select on PROTOCOLO whose first condition comes from
 * the child's GetCampoFiltro. DepoisConfigurar wires the grid's double click, a pop-up item and a
 * tool button to actAbrirLcto. actAbrirLcto opens the protocol register on the current row through
 * a temporary data module and a session selection parameter. FMostrarMsg is set again by each
 * DepoisConfigurar and cleared by the first opening; it decides whether the reminder shows after
 * the register closes.
 */
#include "mVoxDPConsultaProtocoloBase_U.h"

#include <memory>

#include "nAoSair_U.h"
#include "nClasseInfo_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nFrmVisual_U.h"
#include "nRegistro_U.h"
#include "nSQLFuncoes_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// The field that the list defines and that actAbrirLcto reads the protocol number from.
const QString kCodigoProtocolo = QStringLiteral("CodigoProtocolo");
// The session's selection parameter that puts the register on one protocol.
const QString kSelecaoProtocolo = QStringLiteral("CODIGOPROTOCOLO");
const QString kAbrirLcto = QStringLiteral("Abrir Cadastro do Lançamento");
const QString kCadastroLctos = QStringLiteral("Cadastro dos Lançamentos");
// One image index, shared by the pop-up item and the tool button.
constexpr int kImagemCadastro = 160;

}  // namespace

TmVoxDPConsultaProtocoloBase::TmVoxDPConsultaProtocoloBase() {
  TnpqPowerParam &params = npqPowerParam();
  // The only required parameter: a run needs at least one protocol number, and several may be
  // chosen.
  params.Adicionar({.Alias = QStringLiteral("pCodigoProtocolo"),
                    .Caption = QStringLiteral("Protocolo"),
                    .Tipo = TnTipoParam::Selecao,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("CODIGOPROTOCOLO"),
                    .MultiSelecao = true});
  // Company and establishment have no caption of their own here; an empty selection adds no
  // condition in Executar.
  params.Adicionar({.Alias = QStringLiteral("pCodigoEmpresa"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOEMPRESA"),
                    .MultiSelecao = true});
  params.Adicionar({.Alias = QStringLiteral("pCodigoEstab"),
                    .Tipo = TnTipoParam::Selecao,
                    .Dicionario = QStringLiteral("CODIGOESTAB"),
                    .MultiSelecao = true});
  // The combo texts map to the numbers ValidarDado reads. The default 1 lists only withdrawn
  // protocols unless the user changes it; 0 adds no condition.
  params.Adicionar({.Alias = QStringLiteral("pFormaEntrega"),
                    .Caption = QStringLiteral("Forma Entrega"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("1"),
                    .Valores = QStringLiteral("Todos=0;Retirado=1;Entregue em Mãos=2;Entregue via Internet=3")});
  // The default 0 (Ambos) adds no TIPOPRO condition.
  params.Adicionar({.Alias = QStringLiteral("pTipoProtocolo"),
                    .Caption = QStringLiteral("Tipo"),
                    .Tipo = TnTipoParam::Combo,
                    .Padrao = QStringLiteral("0"),
                    .Hint = QStringLiteral("Informe o tipo do protocolo a ser considerado no filtro"),
                    .Valores = QStringLiteral("Ambos=0;Guias=1;Documentos=2;")});
  params.Adicionar({.Alias = QStringLiteral("pDataLctoInicial"),
                    .Caption = QStringLiteral("Data Lcto Inicial"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = QStringLiteral("pDataLctoFinal"),
                    .Caption = QStringLiteral("Data Lcto Final"),
                    .Tipo = TnTipoParam::Data,
                    .Dicionario = QStringLiteral("DICDATA")});
}

TmVoxDPConsultaProtocoloBase::~TmVoxDPConsultaProtocoloBase() = default;

// Children use this to say what the delivery form means in their consultation. The parameter is
// dereferenced without a check, so it must already exist, as it does after this constructor.
void TmVoxDPConsultaProtocoloBase::SetHintFormaEntrega(const QString &hint) {
  npqPowerParam().Param(QStringLiteral("pFormaEntrega"))->SetHint(hint);
}

void TmVoxDPConsultaProtocoloBase::DataModuleCreate() {
  // Fields are added and the dataset created after the inherited setup; labels are set only after
  // CreateDataSet, once the fields exist.
  TnDMPowerParamGrid::DataModuleCreate();
  TnClientDataSet &dados = nClientDataSet();
  // No change log is kept: the list is only filled and emptied, never saved.
  dados.SetnLogChanges(false);
  dados.AddFieldDef(kCodigoProtocolo, TnFieldType::LargeInt, 0, false, 10);
  dados.AddFieldDef(QStringLiteral("CodigoEmpresa"), TnFieldType::SmallInt);
  dados.AddFieldDef(QStringLiteral("CodigoEstab"), TnFieldType::SmallInt);
  dados.AddFieldDef(QStringLiteral("DataLctoPro"), TnFieldType::Date);
  dados.AddFieldDef(QStringLiteral("Observacao"), TnFieldType::String, 50);
  dados.CreateDataSet();
  const std::pair<const char *, const char *> rotulos[] = {{"CodigoProtocolo", "Protocolo"},
                                                           {"CodigoEmpresa", "Empresa"},
                                                           {"CodigoEstab", "Filial"},
                                                           {"DataLctoPro", "Data Protocolo"},
                                                           {"Observacao", "Obs"}};
  for (const auto &[campo, rotulo] : rotulos)
    dados.FieldByName(QLatin1String(campo))->SetDisplayLabel(QString::fromUtf8(rotulo));
}

void TmVoxDPConsultaProtocoloBase::ValidarDado() {
  // The inherited check runs first. The values then sit in fields that Executar reads, and the
  // public setters can fill those fields without the panel.
  TnDMPowerParamGrid::ValidarDado();
  SetCodigoProtocolo(Param(QStringLiteral("pCodigoProtocolo")));
  SetCodigoEmpresa(Param(QStringLiteral("pCodigoEmpresa")));
  SetCodigoEstab(Param(QStringLiteral("pCodigoEstab")));
  FFormaEntrega = ParamInteiro(QStringLiteral("pFormaEntrega"));
  FTipoLocal = ParamInteiro(QStringLiteral("pTipoProtocolo"));
  FDataInicial = ParamDataInformada(QStringLiteral("pDataLctoInicial"));
  FDataFinal = ParamDataInformada(QStringLiteral("pDataLctoFinal"));
}

void TmVoxDPConsultaProtocoloBase::Executar() {
  TnDMPowerParamGrid::Executar();
  TnClientDataSet &dados = nClientDataSet();
  // Old rows go first, so a query that fails leaves the list empty rather than stale.
  dados.EmptyDataSet();

  // The child's stage condition follows "where " directly, and the date and combo pieces below
  // each begin with " and", so GetCampoFiltro must give one complete condition.
  QString sql =
      QStringLiteral(
          "select CODIGOPROTOCOLO ,CODIGOEMPRESA ,CODIGOESTAB ,DATALCTOPRO ,OBSERVACAO from PROTOCOLO where ") +
      GetCampoFiltro();
  // Pairs of value and column. An empty selection adds nothing, so only the protocols, companies
  // and establishments actually chosen restrict the list.
  const std::pair<const QString &, const char *> selecoes[] = {
      {FCodigoDocumento, "CODIGOPROTOCOLO"}, {FCodigoEmpresa, "CODIGOEMPRESA"}, {FCodigoEstab, "CODIGOESTAB"}};
  for (const auto &[valor, coluna] : selecoes)
    if (!valor.isEmpty()) sql += FilterInterval(QLatin1String(coluna), valor, 1, true, 3);
  // Dates go as bound parameters, in the order in which their placeholders appear in the text.
  QVariantList valores;
  // Example: 01/03/2026 to 31/03/2026 keeps both days; with only 01/03/2026 the list starts on
  // 02/03/2026; with only 31/03/2026 it ends on 30/03/2026.
  if (FDataInicial.isValid() && FDataFinal.isValid()) {
    sql += QStringLiteral(" and DATALCTOPRO between :pDataInicial and :pDataFinal");
    valores << FDataInicial << FDataFinal;
  } else if (FDataInicial.isValid()) {
    sql += QStringLiteral(" and DATALCTOPRO > :pDataInicial");
    valores << FDataInicial;
  } else if (FDataFinal.isValid()) {
    sql += QStringLiteral(" and DATALCTOPRO < :pDataFinal");
    valores << FDataFinal;
  }
  // Both columns are one character: compared as text on every engine.
  if (FFormaEntrega != 0) sql += QStringLiteral(" and FORMAENTREGA = ") + ValorParaSQL(QString::number(FFormaEntrega));
  if (FTipoLocal != 0) sql += QStringLiteral(" and TIPOPRO = ") + ValorParaSQL(QString::number(FTipoLocal));

  // The guard frees the result even when the copy raises.
  std::unique_ptr<TnClientDataSet> resultado = ExecutarSQL(sql, valores);
  TnAoSair liberar([&] { DestruirSQL(resultado); });
  CopyDataCDS(*resultado, dados);
  // The first row is current when the grid shows the list.
  dados.First();
}

void TmVoxDPConsultaProtocoloBase::DepoisConfigurar(TnFrmVisual *form) {
  TnDMPowerParamGrid::DepoisConfigurar(form);
  TnDBGridEh *grid = nDBGrid();
  // The double click is bound even without a form, so it works whenever there is a grid.
  if (grid) grid->OnDblClick = [this](QObject *sender) { nDBGridDblClick(sender); };
  // Each configuration makes the reminder due again.
  FMostrarMsg = true;
  // Without a form there is no toolbar, and the pop-up item is skipped as well.
  if (!form) return;
  if (grid)
    grid->CriarItemPopup(kAbrirLcto, kImagemCadastro, QString(), [this](QObject *sender) { actAbrirLcto(sender); });
  FBtnAbrirLcto = form->CriarToolButton(
      kCadastroLctos, kCadastroLctos, kImagemCadastro, [this](QObject *sender) { actAbrirLcto(sender); },
      QStringLiteral("Ctrl+Enter"), 0, -1, false, true, true);
}

void TmVoxDPConsultaProtocoloBase::nDBGridDblClick(QObject *sender) { actAbrirLcto(sender); }

void TmVoxDPConsultaProtocoloBase::actAbrirLcto(QObject *) {
  TnClientDataSet &dados = nClientDataSet();
  // Nothing opens for an inactive or empty list, or for a row whose protocol is null.
  if (!dados.Active() || dados.IsEmpty()) return;
  const TnField *codigo = dados.FieldByName(kCodigoProtocolo);
  if (codigo->IsNull()) return;
  const qint64 protocolo = codigo->AsLargeInt();

  // The module is created by class name as an individual data module. The cast yields null when
  // that class is not a TnDMClientDataSet, and then nothing opens.
  auto *dm = dynamic_cast<TnDMClientDataSet *>(
      CriarDM(QStringLiteral("TmVoxDMProtocolo"), nullptr, QStringLiteral("Individual")));
  TnSelecao &selecao = nDMConexao()->Selecao();
  // The guard is set before the null check. On every exit it frees any data module and clears the
  // selection parameter, including when the register raises while it is open.
  TnAoSair liberar([&] {
    if (dm) nLiberarDM(dm);
    if (selecao.TemParam(kSelecaoProtocolo)) selecao.RemoverParam(kSelecaoProtocolo);
  });
  if (!dm) return;
  dm->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CODIGOPROTOCOLO"));
  dm->SetAtualizarAoExibir(false);
  // The parameter is set before the load, so the register reads only this protocol.
  selecao.SetParam(kSelecaoProtocolo, protocolo);
  // A module that is already open is refreshed rather than opened a second time.
  if (dm->nClientDataSet->Active())
    dm->Refresh();
  else
    dm->Abrir();
  TnFrmVisual *form = dm->CriarForm();
  form->ConfigurarActionForm({0, 2, 3}, false);
  // The call is modal, so the guard runs only after the user closes the register.
  form->ShowModal();
  // The reminder shows once per configuration; later openings skip it until DepoisConfigurar sets
  // the flag again.
  if (FMostrarMsg) {
    nMessageDlg(QStringLiteral("As alterações feitas no cadastro somente serão visualizadas na consulta quando o "
                               "processo for executado novamente."),
                TMsgDlgType::mtInformation, {QStringLiteral("Ok")});
    FMostrarMsg = false;
  }
}

namespace nUnidades {
// Registers the class by name, with TnDMPowerParamGrid as its parent's name; the two functions
// below start and end that registration.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPConsultaProtocoloBase>(QStringLiteral("TmVoxDPConsultaProtocoloBase"),
                                                                       QStringLiteral("TnDMPowerParamGrid"))};
});
void mVoxDPConsultaProtocoloBase_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPConsultaProtocoloBase_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
