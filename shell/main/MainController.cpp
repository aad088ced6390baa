#include "shell/main/MainController.h"

MainController::~MainController() {
    if (instance_ == this)
        instance_ = nullptr;
}

void MainController::Awake() {
    if (instance_ && instance_ != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

void MainController::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}
