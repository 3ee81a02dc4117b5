/*
 * Tests for two settings stores that keep their values in INI files inside the fixture's temporary
 * folder. TnConfig reads its package option from the file on each call, so a write made by one
 * object is seen at once by another object on the same file. nConfig returns whatever object
 * nSetConfig installed and falls back to a default when given nullptr. TnParamsSalvos keeps a map
 * of typed values for each process name, user code and connected database. The process name
 * matches in any letter case. Entries written in the older layout, with no database level, are
 * never read and never removed.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "nBancoTeste_U.h"
#include "nConfig_U.h"
#include "nDMConexao_U.h"
#include "nParamsSalvos_U.h"

namespace {

// Settings on files of a temporary folder, never the user's own.
class TnConfigTest : public ::testing::Test {
 protected:
  // Arquivo builds a path inside FPasta. QTemporaryDir deletes the folder with the fixture, so
  // each test starts from files that do not exist yet.
  QString Arquivo(const char *nome) const { return FPasta.filePath(QString::fromLatin1(nome)); }
  QTemporaryDir FPasta;
};

}  // namespace

// Both objects are built before any write. The reader only sees the change if the option is not
// cached when shell is constructed.
TEST_F(TnConfigTest, ThePackageOptionIsReadFromStorageEveryTimeItIsAsked) {
  TnConfig shell(Arquivo("config.ini"));
  TnConfig administracao(Arquivo("config.ini"));
  // The file does not exist yet, so the option starts out false.
  EXPECT_FALSE(shell.NaoAbrirAgendaTributaria());
  administracao.SetNaoAbrirAgendaTributaria(true);
  EXPECT_TRUE(shell.NaoAbrirAgendaTributaria());
  administracao.SetNaoAbrirAgendaTributaria(false);
  EXPECT_FALSE(shell.NaoAbrirAgendaTributaria());
}

TEST_F(TnConfigTest, ThePackageOptionIsTheDocumentedKeyAndAcceptsHandWrittenValues) {
  QFile arquivo(Arquivo("manual.ini"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  // The file is written by hand, without TnConfig. The 1 under group Pacotes must be read as true,
  // so the key name and format are fixed by what users write.
  arquivo.write("[Pacotes]\nNaoAbrirAgendaTributaria=1\n");
  arquivo.close();
  TnConfig config(Arquivo("manual.ini"));
  EXPECT_TRUE(config.NaoAbrirAgendaTributaria());
  // Gravar takes the group/key path as one string, the same key the hand-written file used.
  config.Gravar(QStringLiteral("Pacotes/NaoAbrirAgendaTributaria"), QStringLiteral("talvez"));
  EXPECT_FALSE(config.NaoAbrirAgendaTributaria());  // unreadable: the default
}

TEST_F(TnConfigTest, nConfigUsesTheInstalledObjectAndFallsBackToTheDefault) {
  TnConfig teste(Arquivo("config.ini"));
  // nSetConfig installs a pointer to a local object. Resetting to nullptr before teste goes out of
  // scope keeps nConfig from returning a dangling pointer to later tests.
  nSetConfig(&teste);
  EXPECT_EQ(nConfig(), &teste);
  nSetConfig(nullptr);
  EXPECT_NE(nConfig(), &teste);
}

TEST_F(TnConfigTest, SavedParametersBelongToOneProcessAndOneUser) {
  TnParamsSalvos params(Arquivo("params.ini"));
  // Each value has a different type (date, text with semicolons, integer), and each must come back
  // as that type.
  const QVariantMap valores{{QStringLiteral("pDataIni"), QDate(2026, 11, 1)},
                            {QStringLiteral("pTipo"), QStringLiteral("1;2;6")},
                            {QStringLiteral("pCodigoEmpresa"), 12}};
  params.Salvar(QStringLiteral("mVoxDPGerarProtocolo"), valores, 1);

  // Restoring with the process name in upper case finds the entry saved in mixed case, so the name
  // is matched regardless of case.
  const QVariantMap lidos = params.Restaurar(QStringLiteral("MVOXDPGERARPROTOCOLO"), 1);
  EXPECT_EQ(lidos.value(QStringLiteral("pDataIni")).toDate(), QDate(2026, 11, 1));
  EXPECT_EQ(lidos.value(QStringLiteral("pTipo")).toString(), QStringLiteral("1;2;6"));
  EXPECT_EQ(lidos.value(QStringLiteral("pCodigoEmpresa")).toInt(), 12);
  // Another user (2) or another process, even one sharing the prefix, gets an empty map rather
  // than any of these values.
  EXPECT_TRUE(params.Restaurar(QStringLiteral("mVoxDPGerarProtocolo"), 2).isEmpty());
  EXPECT_TRUE(params.Restaurar(QStringLiteral("mVoxDPBaixarProtocolo"), 1).isEmpty());

  // Another object on the same storage sees them (a new session).
  EXPECT_EQ(TnParamsSalvos(Arquivo("params.ini")).Restaurar(QStringLiteral("mVoxDPGerarProtocolo"), 1), lidos);
}

TEST_F(TnConfigTest, SavingReplacesTheFormerValuesAndLimparParamsINIClearsOnlyThatProcessAndUser) {
  TnParamsSalvos params(Arquivo("params.ini"));
  // The second Salvar replaces the whole map, so only pNovo remains (one key, not two).
  params.Salvar(QStringLiteral("mVoxDPGerarProtocolo"), {{QStringLiteral("pAntigo"), 1}}, 1);
  params.Salvar(QStringLiteral("mVoxDPGerarProtocolo"), {{QStringLiteral("pNovo"), 2}}, 1);
  EXPECT_EQ(params.Restaurar(QStringLiteral("mVoxDPGerarProtocolo"), 1).keys(), QStringList{"pNovo"});

  params.Salvar(QStringLiteral("mVoxDPGerarProtocolo"), {{QStringLiteral("pNovo"), 3}}, 2);
  params.Salvar(QStringLiteral("mVoxDPGerarProIndividual"), {{QStringLiteral("pNovo"), 4}}, 1);
  // This clears only process mVoxDPGerarProtocolo for user 1. User 2 of the same process and
  // mVoxDPGerarProIndividual, whose name only shares a prefix, keep their entries.
  params.LimparParamsINI(QStringLiteral("mVoxDPGerarProtocolo"), 1);
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPGerarProtocolo"), 1));
  EXPECT_TRUE(params.TemParams(QStringLiteral("mVoxDPGerarProtocolo"), 2));
  EXPECT_TRUE(params.TemParams(QStringLiteral("mVoxDPGerarProIndividual"), 1));
}

TEST_F(TnConfigTest, WithNoUserGivenTheParametersAreTheCurrentUsers) {
  TnParamsSalvos params(Arquivo("params.ini"));
  // Without a user argument, Salvar takes the current user from nDMConexao when it runs. The
  // previous code is restored right after so that other tests see the same user.
  const int anterior = nDMConexao()->CodigoUsuario();
  nDMConexao()->SetCodigoUsuario(2);
  params.Salvar(QStringLiteral("mVoxDPBaixarProtocolo"), {{QStringLiteral("pNatureza"), 1}});
  nDMConexao()->SetCodigoUsuario(anterior);
  EXPECT_TRUE(params.TemParams(QStringLiteral("mVoxDPBaixarProtocolo"), 2));
  // The ternary picks a user other than 2 even when the previous user was 2, so the check always
  // looks at a different user.
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPBaixarProtocolo"), anterior == 2 ? 1 : anterior));
}

TEST_F(TnConfigTest, ParameterNamesWithKeySeparatorsStayOneLevel) {
  TnParamsSalvos params(Arquivo("params.ini"));
  // A '/' would make QSettings nest the key one level deeper. The test expects p/Data to come back
  // as p_Data, and the process name with a slash to round-trip.
  params.Salvar(QStringLiteral("mVox/DP"), {{QStringLiteral("p/Data"), 1}}, 1);
  EXPECT_EQ(params.Restaurar(QStringLiteral("mVox/DP"), 1).value(QStringLiteral("p_Data")).toInt(), 1);
}

// --- the database the values belong to

namespace {

// Adds a params file to the database fixture. FArquivo is initialised after FPasta because members
// are initialised in declaration order.
class TnParamsPorBancoTest : public TnBancoVazioTeste {
 protected:
  QTemporaryDir FPasta;
  QString FArquivo = FPasta.filePath(QStringLiteral("params.ini"));
};

}  // namespace

TEST_F(TnParamsPorBancoTest, ValuesTypedOnOneDatabaseNeverShowOnAnother) {
  TnParamsSalvos params(FArquivo);
  // The first connection's settings are kept so that the test can reconnect to the same database
  // later.
  const TnConfigConexao primeiro = Conexao().Config();
  params.Salvar(QStringLiteral("mVoxDPDocumentosPendentes"),
                {{QStringLiteral("pCompet"), QStringLiteral("03/2026")}, {QStringLiteral("pCodigoEmpresa"), 2}}, 1);

  // A fresh database: nothing kept for it, whatever the other one holds.
  AbrirBanco(false);
  // Same object, same file, new database: nothing is found. The database identity is therefore
  // taken on each call, not when the object is constructed.
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPDocumentosPendentes"), 1));
  params.Salvar(QStringLiteral("mVoxDPDocumentosPendentes"), {{QStringLiteral("pCompet"), QStringLiteral("11/2026")}},
                1);
  // Clearing user 2 on the second database must not touch user 1's entry there or anywhere else.
  params.LimparParamsINI(QStringLiteral("mVoxDPDocumentosPendentes"), 2);

  // Back on the first one, in a new session: its own values, untouched.
  Conexao().Conectar(primeiro);
  // The 11/2026 saved on the second database did not overwrite this one. The first database still
  // gives 03/2026 and company 2.
  const QVariantMap lidos = TnParamsSalvos(FArquivo).Restaurar(QStringLiteral("mVoxDPDocumentosPendentes"), 1);
  EXPECT_EQ(lidos.value(QStringLiteral("pCompet")).toString(), QStringLiteral("03/2026"));
  EXPECT_EQ(lidos.value(QStringLiteral("pCodigoEmpresa")).toInt(), 2);
  // Forgetting them here leaves the other database's.
  params.LimparParamsINI(QStringLiteral("mVoxDPDocumentosPendentes"), 1);
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPDocumentosPendentes"), 1));
}

TEST_F(TnParamsPorBancoTest, ValuesKeptBeforeDatabasesWereToldApartShowOnNoDatabaseAndStayForTheOlderProgram) {
  {
    // Writes an entry in the older layout: process name in upper case, group Usuario1, no database
    // level. The braces destroy antigo so the entry is written out before TnParamsSalvos opens the
    // file.
    QSettings antigo(FArquivo, QSettings::IniFormat);
    antigo.setValue(QStringLiteral("MVOXDPBAIXARPROTOCOLO/Usuario1/pDataInicial"), QDate(2026, 11, 1));
  }
  TnParamsSalvos params(FArquivo);
  // Entries in the older layout are invisible on any database, including this one and the one
  // opened below.
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPBaixarProtocolo"), 1));
  params.Salvar(QStringLiteral("mVoxDPBaixarProtocolo"), {{QStringLiteral("pDataInicial"), QDate(2026, 12, 1)}}, 1);
  // Saving and then clearing in the new layout leaves the older entry where it was, as the final
  // check shows.
  params.LimparParamsINI(QStringLiteral("mVoxDPBaixarProtocolo"), 1);
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPBaixarProtocolo"), 1));
  AbrirBanco(false);
  EXPECT_FALSE(params.TemParams(QStringLiteral("mVoxDPBaixarProtocolo"), 1));
  // The file keeps them where a program of the earlier kind reads them.
  QSettings antigo(FArquivo, QSettings::IniFormat);
  EXPECT_EQ(antigo.value(QStringLiteral("MVOXDPBAIXARPROTOCOLO/Usuario1/pDataInicial")).toDate(), QDate(2026, 11, 1));
}

TEST(TnParamsSalvosBanco, ADatabaseIsKnownByItsFileWhateverThePathAndByItsServerInAnyCase) {
  // The sub folder and the file are created so that both paths name a file that exists.
  QTemporaryDir pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
  QFile arquivo(pasta.filePath(QStringLiteral("escritorio.db")));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  TnConfigConexao direto;
  direto.Arquivo = pasta.filePath(QStringLiteral("escritorio.db"));
  TnConfigConexao voltando = direto;
  voltando.Arquivo = pasta.filePath(QStringLiteral("sub/../escritorio.db"));
  TnConfigConexao outro = direto;
  outro.Arquivo = pasta.filePath(QStringLiteral("outro.db"));
  // A file database is identified by its file. sub/../escritorio.db and escritorio.db give the
  // same identity; outro.db does not.
  EXPECT_EQ(TnParamsSalvos::IdentidadeBanco(direto), TnParamsSalvos::IdentidadeBanco(voltando));
  EXPECT_NE(TnParamsSalvos::IdentidadeBanco(direto), TnParamsSalvos::IdentidadeBanco(outro));

  TnConfigConexao servidor;
  servidor.Tipo = TnTipoServidor::PostgreSQL;
  servidor.Banco = QStringLiteral("escritorio");
  TnConfigConexao local = servidor;
  local.Host = QStringLiteral("LocalHost");
  TnConfigConexao outraPorta = servidor;
  outraPorta.Porta = 5433;
  TnConfigConexao outroBanco = servidor;
  outroBanco.Banco = QStringLiteral("filial");
  // For a server, a host that differs only in letter case gives the same identity. Another port,
  // another database name, or a file configuration each give a different one.
  EXPECT_EQ(TnParamsSalvos::IdentidadeBanco(servidor), TnParamsSalvos::IdentidadeBanco(local));
  EXPECT_NE(TnParamsSalvos::IdentidadeBanco(servidor), TnParamsSalvos::IdentidadeBanco(outraPorta));
  EXPECT_NE(TnParamsSalvos::IdentidadeBanco(servidor), TnParamsSalvos::IdentidadeBanco(outroBanco));
  EXPECT_NE(TnParamsSalvos::IdentidadeBanco(servidor), TnParamsSalvos::IdentidadeBanco(direto));
}
