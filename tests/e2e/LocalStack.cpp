/*
 * Runs the server program as a child process, or adopts servers already running, and collects what
 * a client needs to reach them. start() prepares the state folder, keys, arguments and environment
 * once; launch() forks with them and waits, and restart() goes through launch() again with the
 * same values. Parent and child meet in the state folder: the child's output goes to a log there,
 * and waitForStart() polls that log and then loads the two JSON files that management() and the
 * client depend on.
 */
#include "e2e/LocalStack.h"

#include "support/BillingTestKeys.h"
#include "support/BrokerFixture.h"
#include "support/HttpTestCertificate.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an exception. Parsed as JSON that is no
// object, so callers treat a missing file like an unfinished one.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string publicKeyPem(const std::string& base64)
{
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    // PEM wants the base64 in lines of 64 characters. With 100 characters the loop adds lines of
    // 64 and 36, as substr() stops at the end of the string.
    for (std::size_t i = 0; i < base64.size(); i += 64)
        pem += base64.substr(i, 64) + "\n";
    return pem + "-----END PUBLIC KEY-----\n";
}

}

LocalStack::LocalStack()
{
    if (const char* state = std::getenv("PELORAX_E2E_STATE"); state && *state) {
        m_state = state;
        // The last argument, false, makes parse() return a discarded value instead of throwing, so
        // missing and malformed files both end in the check below. m_owned stays false on this
        // path, so the destructor neither stops these servers nor deletes their folder.
        m_description = nlohmann::json::parse(readFile(fs::path(m_state) / "localserver.json"), nullptr, false);
        m_clientSettings = nlohmann::json::parse(readFile(fs::path(m_state) / "client-settings.json"), nullptr, false);
        if (!m_description.is_object() || !m_clientSettings.is_object())
            throw std::runtime_error("no running local servers in " + m_state);
        m_caFile = m_clientSettings.value("caFile", std::string());
        return;
    }
    start();
}

LocalStack::~LocalStack()
{
    stop();
    if (m_owned && !m_state.empty()) {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(m_state, ignored);
    }
}

void LocalStack::stop()
{
    // Besides skipping servers that are not ours, this guards the kill() below: a pid of -1 would
    // signal every process the user may signal, and 0 the whole process group.
    if (m_child <= 0)
        return;
    ::kill(m_child, SIGTERM);
    int status = 0;
    // Gives the child up to 100 x 50 ms, about 5 s, to end after SIGTERM. Once the loop has reaped
    // it, the next waitpid() returns -1 and not 0, so SIGKILL is sent only to a child still
    // running.
    for (int i = 0; i < 100 && ::waitpid(m_child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (::waitpid(m_child, &status, WNOHANG) == 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, &status, 0);
    }
    // Makes a second stop() do nothing, as when the destructor follows a restart that failed.
    m_child = -1;
}

void LocalStack::restart()
{
    if (!m_owned)
        throw std::runtime_error("the local servers in " + m_state + " were not started here");
    stop();
    launch();
}

void LocalStack::start()
{
    auto broker = test::BrokerFixture::brokerParams();
    if (!broker)
        throw std::runtime_error("no broker: PELORAX_TEST_BROKER_* is not set (scripts/test starts one)");
    m_broker = *broker;
    // The dealer has an account of its own; the client gets the players'.
    auto dealer = *test::BrokerFixture::dealerParams();

    // mkdtemp() replaces the six X in place, so the string must be writable and afterwards holds
    // the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "pelorax-e2e.XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for the local servers");
    m_state = pattern;
    m_owned = true;

    auto& cert = test::HttpTestCertificate::shared();
    m_caFile = cert.certFile();
    // The key pair is split: the public half goes into the state folder as PEM, and the path of
    // the private half reaches the client's settings in launch().
    auto keys = test::BillingTestKeys::make(m_state, "store-private.pem");
    writeFile(fs::path(m_state) / "store-public.pem", publicKeyPem(keys.publicKeyBase64));

    m_billingKeyFile = keys.privateKeyFile;
    // The first entry is both the program's path and its argv[0]; execve() does not search PATH.
    // The certificate file is also passed as the CA.
    m_args = { LOCALSERVER_BIN, "--state", m_state, "--cert", cert.certFile(), "--key", cert.keyFile(), "--ca", cert.certFile(),
        "--device-login-delay", "300" };
    // Copied once, so a restarted server gets the environment of the first start, whatever this
    // process has set since.
    for (char** e = environ; *e; ++e)
        m_env.emplace_back(*e);
    m_env.push_back("PELORAX_BROKER_HOST=" + m_broker.host);
    m_env.push_back("PELORAX_BROKER_PORT=" + std::to_string(m_broker.port));
    m_env.push_back("PELORAX_BROKER_VHOST=" + m_broker.virtualHost);
    m_env.push_back("PELORAX_BROKER_USER=" + dealer.login);
    m_env.push_back("PELORAX_BROKER_PASS=" + dealer.password);
    launch();
}

void LocalStack::launch()
{
    auto log = (fs::path(m_state) / "localserver.log").string();
    // On a restart the old log may still hold the ready line until the child truncates it. With
    // the old description gone, waitForStart() cannot take the previous run's ports for the new
    // ones.
    fs::remove(fs::path(m_state) / "localserver.json");
    m_child = ::fork();
    if (m_child < 0)
        throw std::runtime_error("cannot start localserver");
    if (m_child == 0) {
        std::vector<char*> argv, envp;
        for (auto& a : m_args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : m_env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // Both output streams go to the log, whose text is quoted when a start fails. If execve()
        // fails, _exit() leaves without running the exit handlers copied from the parent, and
        // waitForStart() sees the child end.
        if (FILE* out = std::freopen(log.c_str(), "w", stdout))
            ::dup2(::fileno(out), STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    waitForStart();

    // Added after the wait, on each launch, because waitForStart() replaces m_clientSettings with
    // the file's content.
    m_clientSettings["billingKeyFile"] = m_billingKeyFile;
    m_clientSettings["TABLE_USER"] = m_broker.login;
    m_clientSettings["TABLE_PASS"] = m_broker.password;
}

void LocalStack::waitForStart()
{
    auto log = fs::path(m_state) / "localserver.log";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(m_child, &status, WNOHANG) == m_child) {
            // waitpid() has just reaped the child, so its pid may be reused and must not be
            // signalled later.
            m_child = -1;
            throw std::runtime_error("localserver ended at start:\n" + readFile(log));
        }
        // The dealer listening on the broker is the last thing it reports at start.
        if (readFile(log).find("the dealer listens on the broker") != std::string::npos) {
            // If either file does not parse to an object yet, the loop sleeps and tries again
            // until the deadline.
            m_description = nlohmann::json::parse(readFile(fs::path(m_state) / "localserver.json"), nullptr, false);
            m_clientSettings = nlohmann::json::parse(readFile(fs::path(m_state) / "client-settings.json"), nullptr, false);
            if (m_description.is_object() && m_clientSettings.is_object())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("localserver did not report ready within 30 s:\n" + readFile(log));
}

nlohmann::json LocalStack::management(const std::string& verb, const std::string& path, const std::string& authToken) const
{
    auto base = m_description.value("managementUrl", std::string());
    // "https://127.0.0.1:PORT/..." : the host part for the client, the rest for the path.
    auto hostEnd = base.find('/', base.find("//") + 2);
    httplib::SSLClient client("127.0.0.1", m_description["ports"].value("management", 0));
    client.set_ca_cert_path(m_caFile.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    // The request is always sent as a POST; the intended verb travels in the override header.
    httplib::Headers headers { { "X-HTTP-Method-Override", verb }, { "X-Auth-Token", authToken } };
    auto prefix = hostEnd == std::string::npos ? std::string("/") : base.substr(hostEnd);
    auto reply = client.Post((prefix + path).c_str(), headers, "{}", "application/json");
    if (!reply)
        return nullptr;
    // A body that is not JSON gives a discarded value, and no reply gives null; is_object() is
    // false for both.
    return nlohmann::json::parse(reply->body, nullptr, false);
}

}
