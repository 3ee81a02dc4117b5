#pragma once

// The fixture of the screens driven from the main window: a fresh sample
// database, the Qt layer installed as the program installs it with the
// questions scripted, the main window active with the packages open, and a
// register opened from it as its menu opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QString>
#include <QTest>
#include <memory>
#include <optional>

#include "mVoxSMenu_U.h"
#include "nBancoTeste_U.h"
#include "nDMClientDataSet_U.h"
#include "nDialogosTeste_U.h"
#include "nInstalarUi_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"

class TmVoxTelaMenuTeste : public TnBancoTeste {
 protected:
  void TearDown() override {
    if (FMenu) FMenu->AreaMdi()->closeAllSubWindows();
    QCoreApplication::processEvents();
    TnRegistro::Instancia().DestruirTodos();
    if (FMenu) FMenu->Pacotes().DescarregarPacotes();
    FMenu.reset();
    FDialogos.reset();
    nDesinstalarUi();
    TnBancoTeste::TearDown();
  }
  // The Qt layer installed, and the main window shown active with its
  // packages open.
  void MostrarMenu() {
    nInstalarUi();
    FDialogos.emplace();
    FMenu = std::make_unique<TmVoxSMenu>();
    FMenu->AbriPacotes();
    FMenu->ConfigurarVisualMenu();
    FMenu->show();
    QApplication::setActiveWindow(FMenu.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMenu.get()));
  }
  // The register of the class opened from the main window: its one
  // instance, null (with a failure) when there is not exactly one.
  TnDMClientDataSet *AbrirCadastro(const QString &classe) {
    FMenu->AbrirClasse(classe);
    const QList<TnDataModule *> abertos = TnRegistro::Instancia().Instancias(classe);
    EXPECT_EQ(abertos.size(), 1) << classe.toStdString();
    if (abertos.size() != 1) return nullptr;
    auto *cadastro = dynamic_cast<TnDMClientDataSet *>(abertos.first());
    EXPECT_NE(cadastro, nullptr) << classe.toStdString();
    return cadastro;
  }

  std::optional<TnDialogosTeste> FDialogos;
  std::unique_ptr<TmVoxSMenu> FMenu;
};
