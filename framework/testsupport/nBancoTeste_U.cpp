/*
 * Gives each database test its own database, either on a PostgreSQL server or as a file in a
 * temporary folder, and connects the shared nDMConexao() to it. A single template database,
 * converted and loaded with sample data, is built lazily once per process. TnBancoTeste copies it
 * for each test: PostgreSQL uses CREATE DATABASE ... TEMPLATE and the file engine uses a file
 * copy. TnBancoVazioTeste opens an empty database instead. TearDown removes every database the
 * test opened. TnAmbienteTeste::Encerrar drops the template and the admin connection while Qt
 * still runs.
 */
#include "nBancoTeste_U.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "nException_U.h"
#include "nSchema_U.h"
#include "nServidorPg_U.h"

namespace {

// The value is trimmed and lowercased, so " PostgreSQL " selects the server; an unset or other
// value selects the file engine.
QString Engine() { return qEnvironmentVariable("MVOX_TEST_ENGINE").trimmed().toLower(); }

TnConfigConexao ConfigServidor(const QString &banco) { return nConfigServidorPg(banco); }

// Runs administrative statements (CREATE/DROP DATABASE) outside any database
// the tests use.
void Administrar(const QString &sql) {
  QString erro;
  // A server error becomes an Exception carrying its message; SetUp reports it from Garantir as a
  // test failure, while the drops at the end swallow it.
  if (!nAdministrarServidorPg(QStringLiteral("mvox-teste-admin"), sql, erro)) throw Exception(erro);
}

// The template database (converted, with the sample office), made once per
// test process and copied for each test.
class TnModelo {
 public:
  // Never destroyed by static teardown: Qt's SQL registry may be gone by
  // then. Encerrar() drops what it made while the application still lives.
  static TnModelo &Instancia() {
    static TnModelo *modelo = new TnModelo;
    return *modelo;
  }
  QTemporaryDir Pasta;
  int Contador = 0;
  // The process id keeps concurrent test processes on one server apart: pid 4242 gives
  // mvox_t4242_modelo, mvox_t4242_1, mvox_t4242_2 and so on.
  QString PrefixoPg = QStringLiteral("mvox_t%1_").arg(QCoreApplication::applicationPid());

  QString NomeModelo() const {
    return TnAmbienteTeste::PostgreSQL() ? PrefixoPg + QStringLiteral("modelo")
                                         : Pasta.filePath(QStringLiteral("modelo.db"));
  }

  void Garantir() {
    // If an earlier attempt threw before FPronto was set, the next SetUp starts over, which is why
    // the template is dropped before it is created.
    if (FPronto) return;
    TnDMConexao &conexao = *nDMConexao();
    if (TnAmbienteTeste::PostgreSQL()) {
      Administrar(QStringLiteral("DROP DATABASE IF EXISTS ") + NomeModelo());
      Administrar(QStringLiteral("CREATE DATABASE ") + NomeModelo());
      conexao.Conectar(ConfigServidor(NomeModelo()));
    } else {
      TnConfigConexao c;
      c.Arquivo = NomeModelo();
      conexao.Conectar(c);
    }
    nConverterBanco(conexao);
    nCarregarDadosExemplo(conexao);
    // The template is left with no open session, so that later CREATE DATABASE ... TEMPLATE or
    // file copies read a closed database.
    conexao.Desconectar();
    FPronto = true;
  }

  void Encerrar() {
    nDMConexao()->Desconectar();
    if (FPronto && TnAmbienteTeste::PostgreSQL()) {
      try {
        Administrar(QStringLiteral("DROP DATABASE IF EXISTS ") + NomeModelo());
      } catch (...) {
      }
    }
    FPronto = false;
    QSqlDatabase::removeDatabase(QStringLiteral("mvox-teste-admin"));
  }

 private:
  bool FPronto = false;
};

}  // namespace

bool TnAmbienteTeste::PostgreSQL() { return Engine() == QLatin1String("postgresql"); }
void TnAmbienteTeste::Encerrar() { TnModelo::Instancia().Encerrar(); }

bool TnAmbienteTeste::ServidorInformado() { return nServidorPgInformado(); }

void TnBancoVazioTeste::SetUp() { AbrirBanco(false); }

void TnBancoTeste::SetUp() {
  try {
    TnModelo::Instancia().Garantir();
  } catch (const Exception &e) {
    FAIL() << "Banco modelo: " << e.message().toStdString();
  }
  AbrirBanco(true);
}

void TnBancoVazioTeste::AbrirBanco(bool doModelo) {
  TnModelo &modelo = TnModelo::Instancia();
  ASSERT_TRUE(modelo.Pasta.isValid());
  // The counter is shared by every test in the process, so names never repeat: the third database
  // opened is ..._3 or t3.db.
  const int numero = ++modelo.Contador;
  TnDMConexao &conexao = *nDMConexao();
  // A second call within one test keeps the previous database in FAnteriores so TearDown removes
  // it too.
  if (!FBanco.isEmpty()) FAnteriores << FBanco;
  if (EhPostgreSQL()) {
    FBanco = modelo.PrefixoPg + QString::number(numero);
    Administrar(QStringLiteral("DROP DATABASE IF EXISTS ") + FBanco);
    Administrar(QStringLiteral("CREATE DATABASE ") + FBanco +
                (doModelo ? QStringLiteral(" TEMPLATE ") + modelo.NomeModelo() : QString()));
    conexao.Conectar(ConfigServidor(FBanco));
  } else {
    FBanco = modelo.Pasta.filePath(QStringLiteral("t%1.db").arg(numero));
    if (doModelo) {
      ASSERT_TRUE(QFile::copy(modelo.NomeModelo(), FBanco));
    }
    TnConfigConexao c;
    c.Arquivo = FBanco;
    conexao.Conectar(c);
  }
  // Every test starts as user 1 with a fixed clock, so time-dependent results repeat from run to
  // run.
  conexao.SetCodigoUsuario(1);
  conexao.SetRelogioFixo(QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
}

void TnBancoVazioTeste::TearDown() {
  TnDMConexao &conexao = *nDMConexao();
  conexao.SetRelogioFixo(std::nullopt);
  conexao.Desconectar();
  // The current database joins the earlier ones so a single loop removes them all, and failures to
  // drop are ignored.
  FAnteriores << FBanco;
  for (const QString &banco : std::as_const(FAnteriores)) {
    if (EhPostgreSQL()) {
      try {
        Administrar(QStringLiteral("DROP DATABASE IF EXISTS ") + banco);
      } catch (...) {
      }
    } else {
      QFile::remove(banco);
    }
  }
  FAnteriores.clear();
  FBanco.clear();
}

std::unique_ptr<TnDMConexao> TnBancoVazioTeste::OutraConexao() {
  auto outra = std::make_unique<TnDMConexao>();
  // Uses the same settings as the shared connection, so it reaches whichever database AbrirBanco
  // opened last.
  outra->Conectar(nDMConexao()->Config());
  return outra;
}

QVariant TnBancoVazioTeste::Valor(const QString &sql, const QVariantList &valores) {
  QSqlQuery q = Conexao().Executar(sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

int TnBancoVazioTeste::Contar(const QString &tabela, const QString &condicao) {
  QString sql = QStringLiteral("select count(*) from ") + tabela;
  // condicao is raw SQL appended after "where"; an empty one counts the whole table.
  if (!condicao.isEmpty()) sql += QStringLiteral(" where ") + condicao;
  return Valor(sql).toInt();
}
