/*
 * Builds the protocol generation form: an in-memory master dataset of proposed protocols (company,
 * branch, date) and a detail dataset of their items, shown in a master grid whose row detail panel
 * holds the items grid. The constructor creates both datasets' fields before the grids, because
 * each grid's CriarColunas names fields that must already exist. When a master row's detail panel
 * opens, the detail is filtered to that row's CODIGOPROTOCOLO. The cell-drawing handlers colour
 * rows from the row's own flags. The unit registers a factory for the form under NomeClasse.
 */
#include "nFrmGerarProtocolo_U.h"

#include "nCores_U.h"
#include "nDBGrid_U.h"
#include "nDesenhoCelula_U.h"
#include "nPainel_U.h"
#include "nUnidadeRegistro_U.h"

namespace {

// This is the key shared by master and detail: it is defined in both datasets and forms the left
// side of the detail filter.
const QString kCodigoProtocolo = QStringLiteral("CODIGOPROTOCOLO");

// Looks the field up with FieldByName and uses the result directly, so it may only be called after
// CreateDataSet, with a name defined there. Visibility is always set. Label, width, format and
// centring change only when given, so for example Definir(d, "CODIGOIMPOSTO", "Imposto") leaves
// the field's width and format as the dataset made them.
void Definir(TnClientDataSet &dados, const char *nome, const QString &rotulo = QString(), bool visivel = true,
             int largura = 0, const QString &formato = QString(), bool centralizado = false) {
  TnField *campo = dados.FieldByName(QLatin1String(nome));
  if (!rotulo.isEmpty()) campo->SetDisplayLabel(rotulo);
  campo->SetVisible(visivel);
  if (largura > 0) campo->SetDisplayWidth(largura);
  if (!formato.isEmpty()) campo->SetDisplayFormat(formato);
  if (centralizado) campo->SetAlignment(TnAlignment::Center);
}

// False for a null row, a missing field, a null value, or text that is blank after trimming (" "
// gives false). Anything else, including "0", counts as filled.
bool Preenchido(const TnClientDataSet *linha, const char *nome) {
  const TnField *campo = linha ? linha->FindField(QLatin1String(nome)) : nullptr;
  return campo && !campo->IsNull() && !campo->AsString().trimmed().isEmpty();
}

// True only for a non-null integer equal to exactly 1. A value of 0, 2 or null gives false, as
// does a missing row or field.
bool Um(const TnClientDataSet *linha, const char *nome) {
  const TnField *campo = linha ? linha->FindField(QLatin1String(nome)) : nullptr;
  return campo && !campo->IsNull() && campo->AsInteger() == 1;
}

}  // namespace

TnFrmGerarProtocolo::TnFrmGerarProtocolo(TnDMPower *processo, QObject *parent) : TnFrmPowerParam(processo, parent) {
  SetCaption(QStringLiteral("Gerar Protocolo"));
  SetWidth(862);
  SetHeight(613);
  // The framework's own grid of a tab process shows the process's dataset,
  // which a generation does not use.
  if (TnDBGridEh *grid = DBGrid()) grid->SetVisible(false);
  // Fields come first, because CriarGrids builds columns by field name.
  CriarCamposMestre();
  CriarCamposDetalhe();
  CriarGrids();
}

TnFrmGerarProtocolo::~TnFrmGerarProtocolo() {
  // The grids are freed with the form's children, after the datasets they
  // watch: they let go of them first.
  if (FDBGridEh) FDBGridEh->SetDataSet(nullptr);
  if (FDBGridEhDet) FDBGridEhDet->SetDataSet(nullptr);
}

QString TnFrmGerarProtocolo::ClassName() const { return NomeClasse; }

// The name is compared without case, so "tnfrmgerarprotocolo" also matches; a miss falls through
// to the base class chain.
bool TnFrmGerarProtocolo::HerdaDe(const QString &nomeClasse) const {
  return nomeClasse.compare(NomeClasse, Qt::CaseInsensitive) == 0 || TnFrmPowerParam::HerdaDe(nomeClasse);
}

void TnFrmGerarProtocolo::CriarCamposMestre() {
  TnClientDataSet &d = FClientDataSet;
  d.SetnLogChanges(false);
  d.AddFieldDef(kCodigoProtocolo, TnFieldType::LargeInt);
  d.AddFieldDef(QStringLiteral("CODIGOEMPRESA"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("CODIGOESTAB"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("EMPRESA"), TnFieldType::String, 200);
  d.AddFieldDef(QStringLiteral("ESTAB"), TnFieldType::String, 200);
  d.AddFieldDef(QStringLiteral("DATALCTOPRO"), TnFieldType::Date);
  d.AddFieldDef(QStringLiteral("TIPOPRO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("OBSERVACAO"), TnFieldType::String, 50);
  d.AddFieldDef(QStringLiteral("DATAHORACADASTRO"), TnFieldType::DateTime);
  d.AddFieldDef(QStringLiteral("CODIGOUSUARIO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("FORMAENTREGA"), TnFieldType::String, 1);
  d.AddFieldDef(QStringLiteral("NATUREZAPRO"), TnFieldType::String, 1);
  d.AddFieldDef(QStringLiteral("CANCELADO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("ORIGEMDADO"), TnFieldType::Integer);
  // The master grid reads this flag: a value of 1 paints the whole row green.
  d.AddFieldDef(QStringLiteral("TODOSSELECIONADOS"), TnFieldType::Integer);
  // The field definitions are fixed from here on. The Definir calls below depend on the fields
  // that this creates.
  d.CreateDataSet();

  // Kept in the dataset but hidden: it is the link to the items and is read by
  // FiltrarItensDoMestre.
  Definir(d, "CODIGOPROTOCOLO", QString(), false);
  Definir(d, "CODIGOEMPRESA", QStringLiteral("Empresa"), false);
  Definir(d, "CODIGOESTAB", QStringLiteral("Filial"), false);
  Definir(d, "EMPRESA", QStringLiteral("Empresa"), true, 40);
  Definir(d, "ESTAB", QStringLiteral("Filial"), true, 40);
  Definir(d, "DATALCTOPRO", QStringLiteral("Data Protocolo"), true, 0, QStringLiteral("DD/MM/YYYY"), true);
  Definir(d, "TIPOPRO", QString(), false);
}

void TnFrmGerarProtocolo::CriarCamposDetalhe() {
  TnClientDataSet &d = FClientDataSetDet;
  d.SetnLogChanges(false);
  d.AddFieldDef(kCodigoProtocolo, TnFieldType::LargeInt);
  d.AddFieldDef(QStringLiteral("SEQITEMPRO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("TIPODEBITO"), TnFieldType::String, 50);
  d.AddFieldDef(QStringLiteral("DESCRITEM"), TnFieldType::String, 200);
  d.AddFieldDef(QStringLiteral("COMPETENCIA"), TnFieldType::Date);
  d.AddFieldDef(QStringLiteral("DATALCTOPRO"), TnFieldType::Date);
  d.AddFieldDef(QStringLiteral("VENCIMENTO"), TnFieldType::Date);
  d.AddFieldDef(QStringLiteral("VALOR"), TnFieldType::FMTBcd, 0, false, 18, 2);
  d.AddFieldDef(QStringLiteral("CODIGOIMPOSTO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("VARIACAOIMPOSTO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("PROTOCOLO"), TnFieldType::LargeInt);
  d.AddFieldDef(QStringLiteral("CODIGODOCEMP"), TnFieldType::LargeInt);
  d.AddFieldDef(QStringLiteral("CODIGOFUNCCONTR"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("CANCELADO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("CHAVEORIGEM"), TnFieldType::String, 25);
  d.AddFieldDef(QStringLiteral("CHAVEDEBITO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("CODIGOUSUARIO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("DATAHORACADASTRO"), TnFieldType::DateTime);
  d.AddFieldDef(QStringLiteral("ORIGEMDADO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("GERAR"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("TABELA"), TnFieldType::String, 50);
  d.AddFieldDef(QStringLiteral("TABELACHAVE"), TnFieldType::String, 50);
  d.AddFieldDef(QStringLiteral("MODULO"), TnFieldType::String, 50);
  // The key of a financial item's document, for the save; never shown.
  d.AddFieldDef(QStringLiteral("CODIGOTIPOPROTOCOLO"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("CODIGOESCRIT"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("SERIENS"), TnFieldType::String, 3);
  d.AddFieldDef(QStringLiteral("NUMERONS"), TnFieldType::Integer);
  d.AddFieldDef(QStringLiteral("NUMERODCTOCR"), TnFieldType::String, 15);
  // The pay date of a pay item's payroll period, for the save; never shown.
  d.AddFieldDef(QStringLiteral("DATAPGTOPERIODO"), TnFieldType::Date);
  d.CreateDataSet();

  Definir(d, "CODIGOPROTOCOLO", QString(), false);
  Definir(d, "TIPODEBITO", QStringLiteral("Tipo do Débito"), true, 20);
  Definir(d, "DESCRITEM", QStringLiteral("Descrição"), true, 30);
  Definir(d, "COMPETENCIA", QStringLiteral("Competência"), true, 0, QStringLiteral("MM/YYYY"), true);
  // Keeps the dataset's own label and is visible in the dataset, yet its grid column is hidden in
  // CriarGrids.
  Definir(d, "DATALCTOPRO", QString(), true, 0, QString(), true);
  Definir(d, "VENCIMENTO", QStringLiteral("Vencimento"), true, 0, QString(), true);
  Definir(d, "VALOR", QStringLiteral("Valor R$"), true, 0, QStringLiteral("#,##0.00"));
  Definir(d, "CODIGOIMPOSTO", QStringLiteral("Imposto"));
  Definir(d, "VARIACAOIMPOSTO", QStringLiteral("Variação"));
  Definir(d, "PROTOCOLO", QStringLiteral("Protocolo"));
  // Both CHAVEORIGEM and MODULO carry the label "Módulo", but only MODULO is among the items
  // grid's columns.
  Definir(d, "CHAVEORIGEM", QStringLiteral("Módulo"));
  Definir(d, "MODULO", QStringLiteral("Módulo"), true, 25);
}

void TnFrmGerarProtocolo::CriarGrids() {
  // The master grid starts on the parameter page; the process moves it into
  // its tab.
  FDBGridEh = new TnDBGridEh(PaginaParametros(), QStringLiteral("nDBGridEh"));
  FDBGridEh->SetAlign(TnAlinhamento::alClient);
  FDBGridEh->SetDataSet(&FClientDataSet);
  // Only these three fields get columns; the hidden key and the other master fields stay out of
  // the grid.
  FDBGridEh->CriarColunas(QStringLiteral("EMPRESA;ESTAB;DATALCTOPRO"));
  FDBGridEh->SetReadOnly(true);
  FDBGridEh->SetLinhaInteira(true);
  FDBGridEh->SetAutoAjustarColunas(true);
  FDBGridEh->SetRodapeVisivel(true);
  FDBGridEh->SetTitulosMultilinha(true);
  // The row detail panel hosts FPanel1 and the items grid; showing it fires OnRowDetailPanelShow,
  // which filters the items.
  FDBGridEh->SetRowDetailPanelAtivo(true);
  FDBGridEh->OnDrawColumnCell = [this](TnDBGridEh &sender, TnDesenhoCelula &celula) {
    nDBGridEhDrawColumnCell(sender, celula);
  };
  FDBGridEh->OnRowDetailPanelShow = [this](TnDBGridEh &sender, bool &podeMostrar) {
    nDBGridEhRowDetailPanelShow(sender, podeMostrar);
  };

  // Parented to the master grid's row detail panel, so the items appear inside the expanded master
  // row.
  FPanel1 = new TnPainel(FDBGridEh->RowDetailPanel(), QStringLiteral("Panel1"));
  FPanel1->SetAlign(TnAlinhamento::alClient);
  FPanel1->SetBorda(false);

  FDBGridEhDet = new TnDBGridEh(FPanel1, QStringLiteral("nDBGridEhDet"));
  FDBGridEhDet->SetAlign(TnAlinhamento::alClient);
  FDBGridEhDet->SetDataSet(&FClientDataSetDet);
  FDBGridEhDet->CriarColunas(QStringLiteral(
      "TIPODEBITO;DESCRITEM;COMPETENCIA;DATALCTOPRO;VENCIMENTO;VALOR;CODIGOIMPOSTO;VARIACAOIMPOSTO;PROTOCOLO;"
      "CODIGODOCEMP;CODIGOFUNCCONTR;CANCELADO;CODIGOUSUARIO;DATAHORACADASTRO;ORIGEMDADO;MODULO"));
  // These columns are created and then hidden, so they remain in the grid without being shown.
  for (const char *oculta : {"DATALCTOPRO", "CODIGODOCEMP", "CODIGOFUNCCONTR", "CANCELADO", "CODIGOUSUARIO",
                             "DATAHORACADASTRO", "ORIGEMDADO"})
    FDBGridEhDet->Coluna(QLatin1String(oculta))->Visible = false;
  FDBGridEhDet->SetReadOnly(true);
  FDBGridEhDet->SetLinhaInteira(true);
  FDBGridEhDet->SetAutoAjustarColunas(true);
  // The footer under the items sums their values.
  FDBGridEhDet->SetCamposSoma({QStringLiteral("VALOR")});
  FDBGridEhDet->SetRodapeVisivel(true);
  FDBGridEhDet->SetFonte(QStringLiteral("Tahoma"), -11);
  FDBGridEhDet->OnDrawColumnCell = [this](TnDBGridEh &sender, TnDesenhoCelula &celula) {
    nDBGridEhDetDrawColumnCell(sender, celula);
  };
}

// Colours are applied only while the master has rows: green when all of a row's items are
// selected, then white when the cell is selected in the focused grid, so the later rule wins.
void TnFrmGerarProtocolo::nDBGridEhDrawColumnCell(TnDBGridEh &sender, TnDesenhoCelula &celula) {
  if (FClientDataSet.Active() && !FClientDataSet.IsEmpty()) {
    if (Um(celula.Dados, "TODOSSELECIONADOS")) celula.CorFonte = nCorVerde;
    if (celula.Selecionada && celula.GridFocado) celula.CorFonte = nCorBranco;
  }
  sender.DefaultDrawColumnCell(celula);
}

// The rules are applied in order and the last match wins. An item already in a protocol is silver
// even when marked and selected: GERAR 1 with PROTOCOLO 5, selected in the focused grid, goes
// green, then white, then silver.
void TnFrmGerarProtocolo::nDBGridEhDetDrawColumnCell(TnDBGridEh &sender, TnDesenhoCelula &celula) {
  if (FClientDataSetDet.Active() && !FClientDataSetDet.IsEmpty()) {
    if (Um(celula.Dados, "GERAR")) celula.CorFonte = nCorVerde;
    if (celula.Selecionada && celula.GridFocado) celula.CorFonte = nCorBranco;
    if (Preenchido(celula.Dados, "PROTOCOLO")) celula.CorFonte = nCorPrata;
  }
  sender.DefaultDrawColumnCell(celula);
}

// Both parameters are ignored and podeMostrar is left as received, so the handler only refilters
// the items for the master row.
void TnFrmGerarProtocolo::nDBGridEhRowDetailPanelShow(TnDBGridEh &, bool &) { FiltrarItensDoMestre(); }

// Does nothing while either dataset is inactive or the master is empty. A master row with a null
// code also leaves the previous filter in place.
void TnFrmGerarProtocolo::FiltrarItensDoMestre() {
  if (!FClientDataSet.Active() || FClientDataSet.IsEmpty() || !FClientDataSetDet.Active()) return;
  const TnField *codigo = FClientDataSet.FieldByName(kCodigoProtocolo);
  if (codigo->IsNull()) return;
  FClientDataSetDet.SetFiltered(false);
  // For a master code of 42 the filter text is "CODIGOPROTOCOLO = 42", which keeps only that
  // proposal's items.
  FClientDataSetDet.SetFilter(kCodigoProtocolo + QStringLiteral(" = ") + codigo->AsString());
  FClientDataSetDet.SetFiltered(true);
}

namespace nUnidades {
// The first lambda registers a factory that builds the form from the process alone; the second
// removes the registration under the same name.
static TnUnidadeRegistro GUnidade(
    [] {
      TnFrmPowerParam::RegistrarClasse(TnFrmGerarProtocolo::NomeClasse,
                                       [](TnDMPower *processo) { return new TnFrmGerarProtocolo(processo); });
    },
    [] { TnFrmPowerParam::RemoverClasse(TnFrmGerarProtocolo::NomeClasse); });
// These are the entry points the program calls to run the unit's registration and removal.
void nFrmGerarProtocolo_U_Inicializar() { GUnidade.Inicializar(); }
void nFrmGerarProtocolo_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
