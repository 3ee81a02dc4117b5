/*
 * Opens, closes and uses the process's one named Qt SQL connection to an SQLite file or a
 * PostgreSQL server, chosen by a TnConfigConexao built from defaults and environment variables.
 * Conectar registers the connection under a per-instance name, and Desconectar removes it after
 * first dropping the statements LerValor keeps prepared. Every statement goes through Preparar or
 * ExecutarPreparada: they bind values by placeholder, call the AntesDeExecutar hook, raise a
 * translated EDatabaseError on failure and count writes. StartTransaction, Commit and RollBack
 * share the depth counter FProfundidade and only begin or end the server transaction at depth
 * zero; TnTransacao wraps them as a scope guard.
 */
#include "nDMConexao_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

#include "nDialetoSQL_U.h"
#include "nException_U.h"
#include "nSQLParametros_U.h"

// Starts from an SQLite configuration, with the server fields left at their declared defaults.
// When the platform reports no writable data folder, the file goes under the home folder instead.
TnConfigConexao TnConfigConexao::Padrao() {
  TnConfigConexao config;
  config.Tipo = TnTipoServidor::SQLite;
  QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (pasta.isEmpty()) pasta = QDir::homePath();
  config.Arquivo = QDir(pasta).filePath(QStringLiteral("mVox/mvox.db"));
  return config;
}

// Each variable is trimmed and ignored when empty, so an empty setting keeps the value from base.
// An unknown kind leaves Tipo as it was, and a port that is not a number becomes 0. The password
// is taken whenever its variable is set, even to nothing, so it can clear a password given in
// base.
TnConfigConexao TnConfigConexao::DoAmbiente(TnConfigConexao base) {
  auto ler = [](const char *nome) { return qEnvironmentVariable(nome).trimmed(); };
  const QString tipo = ler("MVOX_DB_KIND").toLower();
  if (tipo == QLatin1String("postgresql") || tipo == QLatin1String("postgres") || tipo == QLatin1String("pg"))
    base.Tipo = TnTipoServidor::PostgreSQL;
  else if (tipo == QLatin1String("sqlite"))
    base.Tipo = TnTipoServidor::SQLite;
  if (!ler("MVOX_DB_FILE").isEmpty()) base.Arquivo = ler("MVOX_DB_FILE");
  if (!ler("MVOX_DB_HOST").isEmpty()) base.Host = ler("MVOX_DB_HOST");
  if (!ler("MVOX_DB_PORT").isEmpty()) base.Porta = ler("MVOX_DB_PORT").toInt();
  if (!ler("MVOX_DB_NAME").isEmpty()) base.Banco = ler("MVOX_DB_NAME");
  if (!ler("MVOX_DB_USER").isEmpty()) base.Usuario = ler("MVOX_DB_USER");
  if (qEnvironmentVariableIsSet("MVOX_DB_PASSWORD")) base.Senha = qEnvironmentVariable("MVOX_DB_PASSWORD");
  return base;
}

// An empty host is shown as localhost.
QString TnConfigConexao::Descricao() const {
  if (Tipo == TnTipoServidor::SQLite) return QStringLiteral("SQLite: %1").arg(Arquivo);
  return QStringLiteral("PostgreSQL: %1:%2/%3")
      .arg(Host.isEmpty() ? QStringLiteral("localhost") : Host)
      .arg(Porta)
      .arg(Banco);
}

// Qt keeps connections in a process-wide registry by name. The random suffix lets several
// instances coexist without replacing each other's connection.
TnDMConexao::TnDMConexao()
    : FNomeConexao(QStringLiteral("nDMConexao-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

TnDMConexao::~TnDMConexao() { Desconectar(); }

struct TnDMConexao::TnPreparada {
  explicit TnPreparada(const QString &sql) : Parametros(sql) {}
  TnSQLParametros Parametros;
  QSqlQuery Consulta;
};

QVariant TnDMConexao::LerValor(const QString &sql, const QVariantList &valores) {
  // operator[] inserts an empty slot on first use. The statement is moved into that slot only
  // after it has prepared, so a failed prepare leaves the slot empty and the next call with the
  // same text tries again.
  std::unique_ptr<TnPreparada> &preparada = FPreparadas[sql];
  if (!preparada) {
    auto nova = std::make_unique<TnPreparada>(sql);
    nova->Consulta = NovaQuery();
    PrepararQuery(nova->Consulta, nova->Parametros, sql);
    preparada = std::move(nova);
  }
  QSqlQuery &consulta = preparada->Consulta;
  ExecutarPreparada(consulta, preparada->Parametros, valores, sql);
  // finish releases the result even when more rows remain, so the kept statement holds no open
  // cursor between calls.
  const QVariant valor = consulta.next() ? consulta.value(0) : QVariant();
  consulta.finish();
  return valor;
}

// Desconectar runs first, so a second Conectar rolls back any open transaction and closes the old
// database. FConfig is taken even when the open then fails.
void TnDMConexao::Conectar(const TnConfigConexao &config) {
  Desconectar();
  FConfig = config;
  const bool sqlite = config.Tipo == TnTipoServidor::SQLite;
  const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
  // Checked before addDatabase, so a missing driver registers nothing under the name.
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    throw Exception(QStringLiteral("O driver %1 do banco de dados não está instalado.").arg(driver));
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, FNomeConexao);
    if (sqlite) {
      if (config.Arquivo.isEmpty()) throw Exception(QStringLiteral("Informe o arquivo do banco de dados."));
      const QFileInfo arquivo(config.Arquivo);
      // mkpath runs only when the folder is missing; SQLite creates the file itself but not the
      // folders leading to it.
      if (!arquivo.dir().exists() && !QDir().mkpath(arquivo.absolutePath())) {
        QSqlDatabase::removeDatabase(FNomeConexao);
        throw Exception(
            QStringLiteral("Não foi possível criar a pasta do banco de dados: %1").arg(arquivo.absolutePath()));
      }
      db.setDatabaseName(config.Arquivo);
      // A second user's save waits for the first to end (see StartTransaction).
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
      db.setHostName(config.Host);
      db.setPort(config.Porta);
      db.setDatabaseName(config.Banco);
      db.setUserName(config.Usuario);
      db.setPassword(config.Senha);
    }
    if (!db.open()) {
      const QString motivo = db.lastError().text().trimmed();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FNomeConexao);
      throw Exception(
          QStringLiteral("Não foi possível abrir o banco de dados (%1).\n%2").arg(config.Descricao(), motivo));
    }
    if (sqlite) {
      // SQLite checks foreign keys only on connections that ask for it.
      QSqlQuery chaves(db);
      if (!chaves.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        const QString motivo = chaves.lastError().text().trimmed();
        chaves = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FNomeConexao);
        throw Exception(
            QStringLiteral("Não foi possível abrir o banco de dados (%1).\n%2").arg(config.Descricao(), motivo));
      }
      // An office's database runs to gigabytes: with SQLite's default page
      // cache (2 MB) most pages a month's listing touches are read from the
      // file again. 32 MB keeps the indexes of the walk in memory. A refusal
      // only leaves the default.
      chaves.exec(QStringLiteral("PRAGMA cache_size = -32768"));
    }
  }
  // A fresh connection has no transaction open.
  FProfundidade = 0;
}

// Returns early when nothing is registered under the name, so repeated calls do nothing, as does
// the destructor's call after a failed Conectar.
void TnDMConexao::Desconectar() {
  // Statements die before their connection.
  FPreparadas.clear();
  if (!QSqlDatabase::contains(FNomeConexao)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(FNomeConexao, false);
    if (db.isOpen()) {
      // An open transaction is rolled back explicitly before the close.
      if (FProfundidade > 0) db.rollback();
      db.close();
    }
  }
  // Runs after the block, so db no longer refers to the connection.
  QSqlDatabase::removeDatabase(FNomeConexao);
  FProfundidade = 0;
}

bool TnDMConexao::Conectado() const {
  return QSqlDatabase::contains(FNomeConexao) && QSqlDatabase::database(FNomeConexao, false).isOpen();
}

QSqlDatabase TnDMConexao::Database() const {
  if (!QSqlDatabase::contains(FNomeConexao)) throw Exception(QStringLiteral("Não há conexão com o banco de dados."));
  return QSqlDatabase::database(FNomeConexao, false);
}

// Only depth 0 talks to the server; deeper calls only count. The increment comes last, so a throw
// from the hook or a refused BEGIN leaves the depth unchanged.
void TnDMConexao::StartTransaction(int, bool, bool somenteLeitura) {
  if (FProfundidade == 0) {
    QSqlDatabase db = Database();
    AntesDeExecutar(QStringLiteral("BEGIN"));
    if (FConfig.Tipo == TnTipoServidor::SQLite && !somenteLeitura) {
      // The write lock is taken at the start, waiting (busy timeout) while
      // another connection holds it. A transaction that read first and
      // wrote later could find the lock taken with no way to wait: SQLite
      // refuses it at once rather than deadlock.
      QSqlQuery inicio(db);
      if (!inicio.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw TnDialetoSQL::Erro(inicio.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!db.transaction()) {
      throw TnDialetoSQL::Erro(db.lastError(), QStringLiteral("BEGIN"));
    }
  }
  ++FProfundidade;
}

// Needs an open transaction, because the PostgreSQL lock taken below is released only when that
// transaction ends.
void TnDMConexao::TravarNumeracao(const QString &nome) {
  if (FProfundidade == 0)
    throw Exception(QStringLiteral("A numeração de %1 só pode ser reservada dentro de uma transação.").arg(nome));
  // SQLite: the transaction already holds the database's only write lock.
  if (FConfig.Tipo != TnTipoServidor::PostgreSQL) return;
  // A fixed 64-bit key per name (FNV-1a), the same in every process.
  quint64 chave = 14695981039346656037ULL;
  // The name is trimmed and upper-cased first, so spellings that differ only in spacing or case
  // share one lock.
  for (const char c : nome.trimmed().toUpper().toUtf8()) {
    chave ^= static_cast<unsigned char>(c);
    chave *= 1099511628211ULL;
  }
  // The cast keeps all 64 bits, so keys above the signed range reach the bigint parameter as
  // negative numbers. The call waits while another transaction holds the same key.
  Executar(QStringLiteral("select pg_advisory_xact_lock(:chave)"), {static_cast<qlonglong>(chave)});
}

// Going from depth 2 to 1 only counts down; the server commit happens when the count reaches 0.
// The depth is already 0 before the hook or the commit runs, so if either fails, the transaction
// is rolled back and no depth is left to unwind.
void TnDMConexao::Commit(int) {
  if (FProfundidade == 0)
    throw Exception(QStringLiteral("Não há transação aberta para confirmar: as alterações já foram desfeitas."));
  if (--FProfundidade > 0) return;
  QSqlDatabase db = Database();
  try {
    AntesDeExecutar(QStringLiteral("COMMIT"));
  } catch (...) {
    db.rollback();
    throw;
  }
  if (!db.commit()) {
    const QSqlError erro = db.lastError();
    db.rollback();
    throw TnDialetoSQL::Erro(erro, QStringLiteral("COMMIT"));
  }
}

// The depth is zeroed before the server call, so even a failing rollback leaves no transaction
// counted. A rollback at an inner level therefore undoes the outer levels' work too.
void TnDMConexao::RollBack(int) {
  if (FProfundidade == 0) return;
  FProfundidade = 0;
  QSqlDatabase db = Database();
  if (!db.rollback()) throw TnDialetoSQL::Erro(db.lastError(), QStringLiteral("ROLLBACK"));
}

// Drops the milliseconds, e.g. 10:15:30.742 becomes 10:15:30, so every moment it gives is written
// by TextoDataHora without a fraction.
QDateTime TnDMConexao::Now() const {
  QDateTime agora = FRelogioFixo ? *FRelogioFixo : QDateTime::currentDateTime();
  const QTime hora = agora.time();
  agora.setTime(QTime(hora.hour(), hora.minute(), hora.second()));
  return agora;
}

// Forward only lets the driver skip caching rows already read. High precision makes numeric
// columns keep their exact digits instead of passing through double.
QSqlQuery TnDMConexao::NovaQuery() {
  QSqlQuery query(Database());
  query.setForwardOnly(true);
  query.setNumericalPrecisionPolicy(QSql::HighPrecision);
  return query;
}

// Prepares the named form of the text from TnSQLParametros; errors report the caller's original
// text.
void TnDMConexao::PrepararQuery(QSqlQuery &query, const TnSQLParametros &parametros, const QString &sql) {
  if (!query.prepare(parametros.SQLNomeado())) throw TnDialetoSQL::Erro(query.lastError(), sql);
}

// ocorrencias has one entry per placeholder occurrence, holding the index of its name into Nomes
// and valores, and nomes gives the bind name for that occurrence. A name used twice therefore
// reads the same value twice, and too few values raise before anything runs.
void TnDMConexao::ExecutarPreparada(QSqlQuery &query, const TnSQLParametros &parametros, const QVariantList &valores,
                                    const QString &sql, bool convertidos) {
  const QVector<int> &ocorrencias = parametros.Ocorrencias();
  const QStringList &nomes = parametros.NomesPorPosicao();
  for (int posicao = 0; posicao < ocorrencias.size(); ++posicao) {
    const int indice = ocorrencias[posicao];
    if (indice >= valores.size())
      throw Exception(QStringLiteral("Parâmetro sem valor: :%1").arg(parametros.Nomes().at(indice)));
    if (convertidos)
      query.bindValue(nomes[posicao], valores.at(indice));
    else
      query.bindValue(nomes[posicao], TnDialetoSQL::ValorParaBanco(valores.at(indice)));
  }
  // The hook runs after binding and before exec. AnotarExecucao then counts only statements that
  // succeeded and are not selects.
  AntesDeExecutar(sql);
  if (!query.exec()) throw TnDialetoSQL::Erro(query.lastError(), sql);
  AnotarExecucao(query);
}

// Statements with no placeholders are executed directly, without a prepare.
QSqlQuery TnDMConexao::Preparar(const QString &sql, const QVariantList &valores, const QStringList *nomes) {
  QSqlQuery query = NovaQuery();
  const TnSQLParametros parametros(sql);
  if (parametros.Nomes().isEmpty()) {
    AntesDeExecutar(sql);
    if (!query.exec(sql)) throw TnDialetoSQL::Erro(query.lastError(), sql);
    AnotarExecucao(query);
    return query;
  }
  QVariantList porIndice;
  // For ExecutarPorNome, values are put in the order of Nomes by looking each name up in the
  // caller's upper-cased names. A value whose name the statement lacks is ignored, and a statement
  // name with no value raises.
  if (nomes) {
    for (const QString &nome : parametros.Nomes()) {
      const qsizetype posicao = nomes->indexOf(nome);
      if (posicao < 0) throw Exception(QStringLiteral("Parâmetro sem valor: :%1").arg(nome));
      porIndice.append(valores.at(posicao));
    }
  }
  PrepararQuery(query, parametros, sql);
  ExecutarPreparada(query, parametros, nomes ? porIndice : valores, sql);
  return query;
}

QSqlQuery TnDMConexao::Executar(const QString &sql, const QVariantList &valores) {
  return Preparar(sql, valores, nullptr);
}

QSqlQuery TnDMConexao::ExecutarPorNome(const QString &sql, const QVariantMap &valores) {
  QStringList nomes;
  QVariantList lista;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    QString nome = it.key().trimmed().toUpper();
    if (nome.startsWith(u':')) nome.remove(0, 1);
    nomes.append(nome);
    lista.append(it.value());
  }
  return Preparar(sql, lista, &nomes);
}

TnDMConexao *nDMConexao() {
  // Never destroyed: Qt's SQL registry may be gone by the time static objects
  // die. The connection is closed when the application object goes instead.
  static TnDMConexao *conexao = [] {
    // The lambda runs once, on the first call; the post routine fetches the same pointer again
    // through nDMConexao().
    auto *nova = new TnDMConexao;
    qAddPostRoutine([] { nDMConexao()->Desconectar(); });
    return nova;
  }();
  return conexao;
}

// Begins a transaction at depth 1, or just goes one level deeper when another is already open.
TnTransacao::TnTransacao(TnDMConexao *conexao) : FConexao(conexao) { FConexao->StartTransaction(1, true, false); }

TnTransacao::~TnTransacao() {
  // Rolls back only when Commit was not called. Inside an outer transaction this undoes the outer
  // work too, since RollBack resets the whole depth.
  if (!FAberta) return;
  try {
    FConexao->RollBack(1);
  } catch (...) {
    // A destructor must not throw; the transaction is gone either way.
  }
}

void TnTransacao::Commit() {
  // FAberta is cleared before Commit, so that when Commit throws after already rolling back, the
  // destructor does not roll back again.
  FAberta = false;
  FConexao->Commit(1);
}
