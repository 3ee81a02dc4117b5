/*
 * Generates one protocol with a single item from the run's parameters. The constructor declares
 * the parameters. ValidarDado turns the company, establishment, document and employee codes into
 * numbers and checks the text lengths before anything is written. GerarProtocolo then reads what
 * ValidarDado stored and inserts the protocol and its item in one transaction, numbering the
 * protocol under a lock. The new protocol's code is handed back in the "Codigo Protocolo"
 * parameter, which is emptied again whenever the save fails, and the class is registered by name
 * with TmVoxDPGerarProtocoloBase as its parent.
 */
#include "mVoxDPGerarProIndividual_U.h"

#include "nClasseInfo_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nException_U.h"
#include "nFrmGerarProtocolo_U.h"
#include "nFrmPowerParam_U.h"
#include "nPainel_U.h"
#include "nSQLDataSet_U.h"
#include "nUnidadeRegistro_U.h"
#include "npqParamItem_U.h"
#include "npqPowerParam_U.h"

namespace {

// Aliases under which the constructor declares the parameters and by which ValidarDado and
// GerarProtocolo read them back, so each name is written only once.
const QString kCodigoDocumento = QStringLiteral("pCodigoDocumento");
const QString kCodFunc = QStringLiteral("pCodFunc");
const QString kCodigoEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kCodigoEstab = QStringLiteral("pCodigoEstab");
const QString kObservacao = QStringLiteral("pObservacao");
const QString kFormaEntrega = QStringLiteral("pFormaEntrega");
const QString kNatureza = QStringLiteral("pNatureza");
const QString kDescricaoItem = QStringLiteral("pDescricaoItem");
const QString kCodigoPro = QStringLiteral("pCodigoPro");

// The columns the texts go to.
constexpr int kTamanhoObservacao = 50;
constexpr int kTamanhoDescricaoItem = 200;

// A company or establishment code: a whole number of at most four digits.
bool LerCodigo(const TnpqParamItem &param, int &codigo) {
  bool ok = false;
  const int valor = param.GetAsString().trimmed().toInt(&ok);
  // Example: " 12 " trims to 12 and is accepted, while "10000", "-1" or "1a" are refused. A null
  // item is refused too, whatever its text, so an empty establishment fails here although that
  // parameter is not obligatory.
  if (param.IsNull() || !ok || valor < 0 || valor > 9999) return false;
  codigo = valor;
  return true;
}

// The text of a parameter, or no value when it is empty.
QVariant TextoOuNulo(const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

}  // namespace

// Company, protocol date, nature and item description are declared obligatory. An empty
// observation, document or employee later goes to the inserts as null.
TmVoxDPGerarProIndividual::TmVoxDPGerarProIndividual() {
  TnpqPowerParam &params = npqPowerParam();
  params.SetCaption(QStringLiteral("Gerar Protocolo Individual"));
  params.Adicionar({.Alias = kCodigoDocumento,
                    .Caption = QStringLiteral("Documento"),
                    .Dicionario = QStringLiteral("CODIGODOCEMP")});
  params.Adicionar({.Alias = kCodFunc, .Caption = QStringLiteral("Funcionário"), .Tipo = TnTipoParam::Texto});
  params.Adicionar({.Alias = kCodigoEmpresa, .Obrigatorio = true, .Dicionario = QStringLiteral("CODIGOEMPRESA")});
  params.Adicionar(
      {.Alias = kCodigoEstab, .Caption = QStringLiteral("Filial"), .Dicionario = QStringLiteral("CODIGOESTAB")});
  params.Adicionar({.Alias = QStringLiteral("pDataLctoPro"),
                    .Caption = QStringLiteral("Data Protocolo"),
                    .Tipo = TnTipoParam::Data,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("DICDATA")});
  params.Adicionar({.Alias = kObservacao,
                    .Caption = QStringLiteral("Observação"),
                    .Tipo = TnTipoParam::Texto,
                    .Dicionario = QStringLiteral("DICTEXTO")});
  params.Adicionar({.Alias = kFormaEntrega,
                    .Caption = QStringLiteral("Forma Entrega"),
                    .Tipo = TnTipoParam::Combo,
                    .Valores = QStringLiteral("Retirado=1;Entregue em Mãos=2;Entregue via Internet=3;")});
  params.Adicionar({.Alias = kNatureza,
                    .Caption = QStringLiteral("Natureza"),
                    .Tipo = TnTipoParam::Combo,
                    .Obrigatorio = true,
                    .Valores = QStringLiteral("Saída=1;Entrada=2;")});
  params.Adicionar({.Alias = kDescricaoItem,
                    .Caption = QStringLiteral("Descricao Item"),
                    .Tipo = TnTipoParam::Texto,
                    .Obrigatorio = true,
                    .Dicionario = QStringLiteral("DICTEXTO")});
  // GerarProtocolo clears this parameter and then fills it with the number given to the new
  // protocol.
  params.Adicionar(
      {.Alias = kCodigoPro, .Caption = QStringLiteral("Codigo Protocolo"), .Tipo = TnTipoParam::Numero});
}

TmVoxDPGerarProIndividual::~TmVoxDPGerarProIndividual() = default;

QList<TnMenuDecl> TmVoxDPGerarProIndividual::Menus() {
  TnMenuDecl menu;
  menu.Category = QStringLiteral("01 Cadastros\\20 Protocolo");
  menu.Caption = QStringLiteral("Gerar Protocolo Individual");
  menu.Index = 2;
  menu.Modulo = QStringLiteral("mVox");
  menu.CriarMenu = false;
  return {menu};
}

void TmVoxDPGerarProIndividual::ValidarDado() {
  // The base checks run first. The checks below then raise, in this order, for the first bad
  // company, establishment, document, text or employee, each against its own parameter item.
  TmVoxDPGerarProtocoloBase::ValidarDado();
  TnpqPowerParam &params = npqPowerParam();

  int codigo = 0;
  TnpqParamItem *empresa = params.Param(kCodigoEmpresa);
  if (!LerCodigo(*empresa, codigo)) throw EnParam(empresa, QStringLiteral("Valor invalido para código da empresa."));
  SetCodigoEmpresa(codigo);
  TnpqParamItem *estab = params.Param(kCodigoEstab);
  if (!LerCodigo(*estab, codigo)) throw EnParam(estab, QStringLiteral("Valor invalido para código da filial."));
  SetCodigoEstab(codigo);

  // The item keeps both codes as numbers: a text that is none would only be
  // refused by the database, after the protocol was begun.
  TnpqParamItem *documento = params.Param(kCodigoDocumento);
  // A null document means none. Otherwise the trimmed text must be a whole number from 1 up: " 42
  // " gives 42, while "0" or "4x" are refused.
  FTemDocumento = !documento->IsNull();
  if (FTemDocumento) {
    bool ok = false;
    FCodigoDocumento = documento->GetAsString().trimmed().toLongLong(&ok);
    if (!ok || FCodigoDocumento < 1)
      throw EnParam(documento, QStringLiteral("Valor invalido para código do documento."));
  }
  // Texts longer than their columns are refused here, by their captions.
  auto conferirTamanho = [&](const QString &nome, const QString &texto, int maximo) {
    if (texto.size() > maximo)
      throw EnParam(params.Param(nome), QStringLiteral("O texto de \"%1\" excede o tamanho máximo de %2 caracteres.")
                                            .arg(params.Param(nome)->Caption())
                                            .arg(maximo));
  };
  // The observation is measured as typed and the description after trimming, just as
  // GerarProtocolo writes them. A description of 200 characters plus trailing spaces therefore
  // passes.
  conferirTamanho(kObservacao, Param(kObservacao), kTamanhoObservacao);
  conferirTamanho(kDescricaoItem, Param(kDescricaoItem).trimmed(), kTamanhoDescricaoItem);

  TnpqParamItem *funcionario = params.Param(kCodFunc);
  // Employee 0 is accepted, unlike document 0. A null field means the item gets no employee.
  FTemFunc = !funcionario->IsNull();
  if (FTemFunc) {
    bool ok = false;
    FCodigoFunc = funcionario->GetAsString().trimmed().toInt(&ok);
    if (!ok || FCodigoFunc < 0)
      throw EnParam(funcionario, QStringLiteral("Valor invalido para código do funcionário."));
  }
}

void TmVoxDPGerarProIndividual::DepoisConfigurar(TnFrmVisual *form) {
  auto *processo = dynamic_cast<TnFrmPowerParam *>(form);
  // Only a parameter form is adjusted; any other form is left as it is.
  if (!processo) return;
  processo->PageControl()->SetAlign(TnAlinhamento::alClient);
  // The generation form's grids stay empty here: they are not shown.
  if (auto *gerar = dynamic_cast<TnFrmGerarProtocolo *>(form)) {
    if (TnDBGridEh *grid = gerar->nDBGridEh()) grid->SetVisible(false);
    if (TnDBGridEh *grid = gerar->nDBGridEhDet()) grid->SetVisible(false);
  }
}

void TmVoxDPGerarProIndividual::GerarProtocolo() {
  TnpqPowerParam &params = npqPowerParam();
  // An empty delivery form leaves the base's value untouched. A non-numeric one falls back to 2,
  // which is "Entregue em Mãos" in the combo list: "3" gives 3 and "x" gives 2.
  const QString forma = Param(kFormaEntrega).trimmed();
  if (!forma.isEmpty()) {
    bool ok = false;
    const int valor = forma.toInt(&ok);
    SetFormaEntrega(ok ? valor : 2);
  }

  TnpqParamItem *codigoPro = params.Param(kCodigoPro);
  // Emptied before the transaction, so a failing run never leaves an earlier protocol's number in
  // the output parameter.
  codigoPro->Clear();

  TnDMConexao *conexao = nDMConexao();
  // Date, time and user are read once, before the transaction, so the protocol and its item carry
  // the same values.
  const QDate hoje = conexao->Date();
  const QDateTime agora = conexao->Now();
  const int usuario = conexao->CodigoUsuario();
  conexao->StartTransaction(1, true, false);
  try {
    // The number read when the run began may have been taken since by
    // another user: it is read again under the lock every save of protocols
    // takes, so a second user saving at the same moment waits and then
    // numbers after this one.
    conexao->TravarNumeracao(QStringLiteral("PROTOCOLO"));
    // The base keeps the number, and both inserts below read it back through CodProtocolo().
    SetCodProtocolo(nDMSQLDataSet()->PegarProximoCodigo(QStringLiteral("PROTOCOLO"), QStringLiteral("CODIGOPROTOCOLO"),
                                                        QString(), 0, 1));
    TnSQLDataSet &pro = *sqlInsertPro;
    pro.Params(0).SetValue(CodProtocolo());
    pro.Params(1).SetValue(CodigoEmpresa());
    pro.Params(2).SetValue(CodigoEstab());
    pro.Params(3).SetValue(hoje);
    pro.Params(4).SetValue(QStringLiteral("2"));
    pro.Params(5).SetValue(TextoOuNulo(Param(kObservacao)));
    pro.Params(6).SetValue(agora);
    pro.Params(7).SetValue(usuario);
    pro.Params(8).SetValue(QString::number(FormaEntrega()));
    pro.Params(9).SetValue(TextoOuNulo(Param(kNatureza).trimmed()));
    pro.Params(10).SetValue(QStringLiteral("0"));
    pro.Params(11).SetValue(1);
    // The output parameter is set only when the insert reports at least one row. The item insert
    // and the commit still run when it reports none.
    if (pro.ExecSQL() >= 1) codigoPro->SetAsInteger(CodProtocolo());

    TnSQLDataSet &item = *sqlInsertItensPro;
    item.Params(0).SetValue(CodProtocolo());
    item.Params(1).SetValue(1);
    item.Params(2).SetValue(TextoOuNulo(Param(kDescricaoItem).trimmed()));
    item.Params(3).SetValue(hoje);
    for (int i : {4, 5, 6, 7}) item.Params(i).Clear();  // due date, value, tax and its variation
    // Document and employee go as nulls when ValidarDado found their fields empty.
    item.Params(8).SetValue(FTemDocumento ? QVariant(FCodigoDocumento) : QVariant());
    item.Params(9).SetValue(FTemFunc ? QVariant(FCodigoFunc) : QVariant());
    item.Params(10).SetValue(QStringLiteral("0"));
    item.Params(11).Clear();  // no origin key: the item stands for a document, not a source row
    item.Params(12).SetValue(usuario);
    item.Params(13).SetValue(agora);
    item.Params(14).SetValue(1);
    item.Params(15).Clear();  // no competence
    item.ExecSQL();

    // Both rows become visible together. Until this point, a failure in either insert is undone
    // for both by the rollback below.
    conexao->Commit(1);
  } catch (...) {
    try {
      conexao->RollBack(1);
    } catch (...) {
      // The server drops a failed transaction by itself; the first error is
      // the one to report.
    }
    // The output parameter may already hold the number of a protocol that the rollback removed, so
    // it is emptied again. The bare throw then passes on the original error unchanged.
    codigoPro->Clear();
    throw;
  }
}

namespace nUnidades {
// Registers the class under its name with TmVoxDPGerarProtocoloBase as its parent. Inicializar and
// Finalizar below only forward to this unit record.
static TnUnidadeRegistro GUnidade = TnUnidadeRegistro::DeClasses([] {
  return QList<TnClasseInfo>{nInfoClasse<TmVoxDPGerarProIndividual>(QStringLiteral("TmVoxDPGerarProIndividual"),
                                                                    QStringLiteral("TmVoxDPGerarProtocoloBase"))};
});
void mVoxDPGerarProIndividual_U_Inicializar() { GUnidade.Inicializar(); }
void mVoxDPGerarProIndividual_U_Finalizar() { GUnidade.Finalizar(); }
}  // namespace nUnidades
