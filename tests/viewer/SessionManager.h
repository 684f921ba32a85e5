#pragma once
// A desktop session manager for tests: speaks XSMP to the programs started with its
// SESSION_MANAGER address and ends the session as a log-off does (a save with shutdown, then,
// once every client has saved, the order to die).

#include <QByteArray>
#include <QList>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <memory>
#include <vector>

class SessionManager {
public:
    SessionManager() {
        char error[256] = {};
        if (!SmsInitialize(
                "blv-tests", "1.0", &SessionManager::newClient, this,
                [](char*) -> Bool { return True; }, sizeof error, error))
            return;
        int count = 0;
        if (!IceListenForConnections(&count, &listeners_, sizeof error, error)) return;
        count_ = count;
        char* ids = IceComposeNetworkIdList(count, listeners_);
        address_ = ids;
        free(ids);
        for (int i = 0; i < count; ++i) {
            IceSetHostBasedAuthProc(listeners_[i], [](char*) -> Bool { return True; });
            auto n = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(listeners_[i]),
                                                       QSocketNotifier::Read);
            IceListenObj listener = listeners_[i];
            QObject::connect(n.get(), &QSocketNotifier::activated,
                             [this, listener] { accept(listener); });
            notifiers_.push_back(std::move(n));
        }
    }
    ~SessionManager() {
        notifiers_.clear();
        if (listeners_) IceFreeListenObjs(count_, listeners_);
    }
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // The value of SESSION_MANAGER for the clients; empty when listening failed.
    QByteArray address() const { return address_; }
    // Clients that registered and are still connected.
    int clients() const { return int(clients_.size()); }

    // Log-off: every client is asked to save with shutdown and interaction allowed, and told
    // to die once it has saved.
    void endSession() {
        ending_ = QList<SmsConn>(clients_.begin(), clients_.end());
        for (SmsConn c : clients_) SmsSaveYourself(c, SmSaveBoth, True, SmInteractStyleAny, False);
    }

private:
    void accept(IceListenObj listener) {
        IceAcceptStatus status;
        IceConn conn = IceAcceptConnection(listener, &status);
        if (!conn || status != IceAcceptSuccess) return;
        auto n =
            std::make_unique<QSocketNotifier>(IceConnectionNumber(conn), QSocketNotifier::Read);
        QSocketNotifier* raw = n.get();
        QObject::connect(raw, &QSocketNotifier::activated, [conn, raw] {
            if (IceProcessMessages(conn, nullptr, nullptr) != IceProcessMessagesSuccess) {
                raw->setEnabled(false);
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
            }
        });
        notifiers_.push_back(std::move(n));
    }

    static Status newClient(SmsConn, SmPointer data, unsigned long* mask, SmsCallbacks* cb,
                            char**) {
        auto* self = static_cast<SessionManager*>(data);
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        cb->register_client.manager_data = self;
        cb->register_client.callback = [](SmsConn c, SmPointer d, char*) -> Status {
            char* id = SmsGenerateClientID(c);
            SmsRegisterClientReply(c, id);
            free(id);
            static_cast<SessionManager*>(d)->clients_.push_back(c);
            // A new client's first save, as the protocol asks after registering.
            SmsSaveYourself(c, SmSaveLocal, False, SmInteractStyleNone, False);
            return 1;
        };
        cb->interact_request.callback = [](SmsConn c, SmPointer, int) { SmsInteract(c); };
        cb->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
        cb->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
        cb->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) {
            SmsSaveYourselfPhase2(c);
        };
        cb->save_yourself_done.manager_data = self;
        cb->save_yourself_done.callback = [](SmsConn c, SmPointer d, Bool) {
            auto* self = static_cast<SessionManager*>(d);
            if (self->ending_.contains(c)) SmsDie(c);
        };
        cb->close_connection.manager_data = self;
        cb->close_connection.callback = [](SmsConn c, SmPointer d, int count, char** reasons) {
            auto* self = static_cast<SessionManager*>(d);
            std::erase(self->clients_, c);
            SmFreeReasons(count, reasons);
            SmsCleanUp(c);
        };
        cb->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp** props) {
            for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
            free(props);
        };
        cb->delete_properties.callback = [](SmsConn, SmPointer, int count, char** names) {
            for (int i = 0; i < count; ++i) free(names[i]);
            free(names);
        };
        cb->get_properties.callback = [](SmsConn c, SmPointer) {
            SmsReturnProperties(c, 0, nullptr);
        };
        return 1;
    }

    IceListenObj* listeners_ = nullptr;
    int count_ = 0;
    QByteArray address_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
    std::vector<SmsConn> clients_;
    QList<SmsConn> ending_;
};
