// The setup program's own texts and dialog templates. It carries them itself (it has no
// language module); SETUP.INF replaces the references among them ("dialog.caption") when a
// dialog opens.
#pragma once

#include "platform/resources.h"

#include <string>

// Text `number` of the setup program's string table; "" when it has none.
std::string setupText(int number);
bool hasSetupText(int number);
// Template `name` ("11", "16", "19", "25", "400"); nullptr when there is none.
const DialogTemplate* setupTemplate(const std::string& name);
// What the template script's reader found wrong (empty for a sound script).
const std::vector<std::string>& setupTemplateProblems();

// Texts by number.
constexpr int textTemplateTitle = 302;
constexpr int textCopying = 317; // "Copying %s"
constexpr int textCopyingFiles = 319;
constexpr int textDisksSection = 329;  // "disks"
constexpr int textCopySection = 332;   // "app.copy.appstuff"
constexpr int textGroupsSection = 354; // "progman.groups"
constexpr int textFullDisk = 359;
constexpr int textNoSetupInf = 372;
constexpr int textNoMemory = 393;
constexpr int textBuildingGroups = 431;
constexpr int textExitQuestion = 432;
constexpr int textInstallError = 433;   // caption
constexpr int textSpaceReference = 434; // "needed.space.minspace"
constexpr int textNoSpace = 435;
constexpr int textSetupInfName = 436;        // "setup.inf"
constexpr int textDefaultDirReference = 437; // "data.defdir"
constexpr int textComplete = 438;
constexpr int textErrorBase = 20000; // 20000 + error code
constexpr int textOtherError = 20032;

// The caption of the start and end messages.
constexpr const char* setupApplicationCaption = "Setup Application";

// The error text of a copy error dialog: string 20000 + code when there is one, "DOS Error
// #code" up to 32, else string 20032.
std::string copyErrorText(int code);
