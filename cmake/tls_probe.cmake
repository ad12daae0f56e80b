# The request layer's probe of a peer that failed a TLS handshake makes its client hello with
# libssl.
find_package(OpenSSL REQUIRED COMPONENTS SSL)
target_link_libraries(qenta_base PUBLIC OpenSSL::SSL)
