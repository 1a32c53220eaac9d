#include "state/reader_pool.h"

#include <utility>

namespace corvane {

ReaderPool::Lent::Lent(Lent&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)),
      connection_(std::move(other.connection_)),
      generation_(other.generation_) {}

ReaderPool::Lent::~Lent() {
  if (pool_ != nullptr) pool_->take_back(std::move(connection_), generation_);
}

void ReaderPool::open(std::vector<LedgerPtr> readers) {
  close();
  std::lock_guard lock(mutex_);
  ++generation_;
  size_ = readers.size();
  idle_ = std::move(readers);
  changed_.notify_all();
}

void ReaderPool::close() {
  std::vector<LedgerPtr> closing;
  {
    std::unique_lock lock(mutex_);
    ++generation_;
    size_ = 0;
    closing = std::move(idle_);
    idle_.clear();
    changed_.notify_all();  // borrowers waiting for a connection get none
    changed_.wait(lock, [this] { return lent_ == 0; });
  }
  // Closed outside the lock: closing finalises statements and frees pages.
  closing.clear();
}

std::optional<ReaderPool::Lent> ReaderPool::borrow() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return size_ == 0 || !idle_.empty(); });
  if (size_ == 0) return std::nullopt;
  LedgerPtr connection = std::move(idle_.back());
  idle_.pop_back();
  ++lent_;
  return Lent(this, std::move(connection), generation_);
}

std::size_t ReaderPool::size() {
  std::lock_guard lock(mutex_);
  return size_;
}

void ReaderPool::take_back(LedgerPtr connection, std::uint64_t generation) {
  std::unique_lock lock(mutex_);
  if (generation == generation_) {
    idle_.push_back(std::move(connection));
  } else {
    // The pool was closed while this one was lent: close it before saying so,
    // so that close() returns only once every connection is closed.
    lock.unlock();
    connection.reset();
    lock.lock();
  }
  --lent_;
  changed_.notify_all();
}

}  // namespace corvane
