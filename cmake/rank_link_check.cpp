// The empty program that each folder's library is linked into whole, with only the libraries the
// folder may use (cmake/rank_link_check.cmake): a call upward is an undefined reference there.
int main() { return 0; }
