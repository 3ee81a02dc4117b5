#include "nSQLDataSet_U.h"

#include <QDateTime>
#include <cmath>

#include "nDMConexao_U.h"
#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nField_U.h"

namespace {

// Whether `a` is `b` exactly: the same type and contents, so that every
// conversion of one gives what it gave for the other. Only the types bound
// row after row are compared; any other is taken as new.
bool MesmoValor(const QVariant &a, const QVariant &b) {
  if (a.typeId() != b.typeId()) return false;
  if (!a.isValid()) return true;
  if (nValorInteiro(a)) return a == b;
  switch (a.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QDate:
      return a == b;
    case QMetaType::QString: {
      const auto *x = static_cast<const QString *>(a.constData());
      const auto *y = static_cast<const QString *>(b.constData());
      return x->isNull() == y->isNull() && *x == *y;
    }
    case QMetaType::QDateTime: {
      // The same instant in another zone is written differently. Local
      // time or UTC, the date and the time say it all (the offset is slow to
      // work out); any other zone is taken as new.
      const auto *x = static_cast<const QDateTime *>(a.constData());
      const auto *y = static_cast<const QDateTime *>(b.constData());
      const Qt::TimeSpec zona = x->timeSpec();
      return (zona == Qt::LocalTime || zona == Qt::UTC) && y->timeSpec() == zona && x->isValid() == y->isValid() &&
             x->date() == y->date() && x->time() == y->time();
    }
    default:
      return false;
  }
}

}  // namespace

void TnSQLParam::SetValue(const QVariant &valor) {
  if (FBancoValido && MesmoValor(valor, FEntrada)) return;
  FBancoValido = false;
  if (FDataType == TnFieldType::Unknown) {
    FValue = valor;
    FEntrada = valor;
    return;
  }
  try {
    FValue = TnField::ConverterPara(valor, FDataType, FSize, 0, FName);
  } catch (const Exception &e) {
    FEntrada = QVariant();
    throw Exception(QStringLiteral("Parâmetro %1: %2").arg(FName, e.message()));
  }
  FEntrada = valor;
}

QVariant TnSQLParam::ValorParaBanco() const {
  if (FBancoValido) return FBanco;
  const auto converter = [this]() -> QVariant {
    if (FValue.isNull()) return QVariant();
    if (FDataType == TnFieldType::Float) {
      const double d = FValue.toDouble();
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return QVariant(static_cast<qlonglong>(d));
    }
    return TnDialetoSQL::ValorParaBanco(FValue);
  };
  FBanco = converter();
  FBancoValido = true;
  return FBanco;
}

TnSQLDataSet::TnSQLDataSet(TnDMConexao *conexao) : FConexao(conexao) {}
TnSQLDataSet::~TnSQLDataSet() = default;

TnDMConexao *TnSQLDataSet::Conexao() const { return FConexao ? FConexao : nDMConexao(); }

void TnSQLDataSet::SetSQLConnection(TnDMConexao *conexao) {
  FConexao = conexao;
  FQuery.reset();
}

void TnSQLDataSet::SetCommandText(const QString &sql) {
  Close();
  FSQL = sql;
  FParametros = std::make_unique<TnSQLParametros>(sql);
  FQuery.reset();
  QVector<TnSQLParam> params;
  for (const QString &nome : FParametros->Nomes()) params.append(TnSQLParam(nome, TnFieldType::Unknown));
  FParams = std::move(params);
}

void TnSQLDataSet::SetPrepared(bool preparar) {
  FPrepared = preparar;
  if (!preparar) FQuery.reset();
}

TnSQLParam &TnSQLDataSet::Params(int index) {
  if (index < 0 || index >= FParams.size())
    throw Exception(QStringLiteral("Parâmetro %1 inexistente na instrução.").arg(index));
  return FParams[index];
}

TnSQLParam &TnSQLDataSet::ParamByName(const QString &name) {
  const int indice = FParametros ? FParametros->IndiceDe(name) : -1;
  if (indice < 0) throw Exception(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
  return FParams[indice];
}

QSqlQuery &TnSQLDataSet::Executar() {
  if (!FParametros) throw Exception(QStringLiteral("Nenhuma instrução SQL informada."));
  TnDMConexao *conexao = Conexao();
  QVariantList valores;
  valores.reserve(FParams.size());
  for (const TnSQLParam &p : FParams) valores.append(p.ValorParaBanco());
  FPreparouAgora = true;
  if (FParametros->Nomes().isEmpty()) {
    FQuery.emplace(conexao->NovaQuery());
    if (!FQuery->exec(FSQL)) throw TnDialetoSQL::Erro(FQuery->lastError(), FSQL);
    conexao->AnotarExecucao(*FQuery);
    return *FQuery;
  }
  if (!FQuery || !FPrepared) {
    FQuery.emplace(conexao->NovaQuery());
    conexao->PrepararQuery(*FQuery, *FParametros, FSQL);
  } else {
    FPreparouAgora = false;
  }
  // Each parameter's value is already as the database takes it.
  conexao->ExecutarPreparada(*FQuery, *FParametros, valores, FSQL, true);
  return *FQuery;
}

int TnSQLDataSet::ExecSQL() {
  QSqlQuery &query = Executar();
  const int linhas = query.numRowsAffected();
  query.finish();
  return linhas;
}

void TnSQLDataSet::Open() {
  QSqlQuery &query = Executar();
  // A statement run again and again (once per establishment in a large
  // office) reads into the same result: its fields stay while the columns
  // are the same, and only the rows are new.
  if (!FResultado) FResultado = std::make_unique<TnClientDataSet>();
  try {
    FResultado->CarregarDaQuery(query, !FPreparouAgora);
  } catch (...) {
    query.finish();
    FResultado.reset();
    throw;
  }
  query.finish();
}

void TnSQLDataSet::Close() { FResultado.reset(); }

TnClientDataSet &TnSQLDataSet::Resultado() {
  if (!FResultado) throw Exception(QStringLiteral("A consulta não está aberta."));
  return *FResultado;
}
